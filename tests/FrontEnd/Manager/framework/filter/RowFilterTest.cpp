/*
 * Drives the row filters of several views through their commands against a fake view, with the
 * answers to message boxes and file dialogs queued in advance. A test sets the clicked key, queues
 * an edit or a cancel, and calls the command. The fake view then holds the editor requests, the
 * header texts and marks, the title and the number of rebuilds for checking. Answers must be
 * queued before the call that opens the box or dialog, and the fixture empties the queues and
 * records around each test because they outlive it. Files go to a scratch folder and are read
 * back, partly by another filter, to check what was written.
 */
#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include "FakeFilterView.h"
#include "FilterTestSupport.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/framework/RowFilters.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/WinCtrl.h"

namespace {

using filtertest::Condition;
using filtertest::FakeView;
using filtertest::ListOf;
using filtertest::Titles;
using K = CFilterItem;

// Gives the text as a std::wstring, so that a failed comparison prints both strings.
std::wstring W(const CString& s) { return s.GetString(); }
// A chosen path as the file dialogs give it back.
std::wstring Chosen(CString path)
{
    // The path comes in by value, so the caller's copy keeps its slashes: "/tmp/x.ftr" gives
    // "\tmp\x.ftr". Paths passed straight to LoadFromFile() come back as given and are compared
    // without this.
    path.Replace(L'/', L'\\');
    return path.GetString();
}

// Holds no view or filter, as the tests use different filter classes and often several at once. A
// test declares its view before its filter where both are locals.
class RowFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drops answers and records from earlier tests, since box and dialog counts below are
        // exact.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::ClearFileDialogAnswers();
        qel::gui::TakeMessageBoxRecords();
        qel::gui::TakeFileDialogRecords();
    }
    void TearDown() override
    {
        // Leftover answers must not reach a box opened by the next test.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::ClearFileDialogAnswers();
    }
    // With ok false the answer is a cancelled dialog and the path is ignored, so callers pass an
    // empty one.
    static void AnswerFile(const CString& path, bool ok = true)
    {
        qel::gui::FileDialogAnswer answer;
        answer.ok = ok;
        if (ok)
            answer.paths.push_back(path);
        qel::gui::QueueFileDialogAnswer(answer);
    }
    // A condition added through the header command on `key`.
    static void Add(CRowFilter& filter, FakeView& view, int key, const CFilterItem& condition)
    {
        // The key and the edit must be in place before the command runs: it asks the view for the
        // clicked column and then runs the editor, which takes the queued condition.
        view.Clicked = key;
        view.QueueEdit(condition);
        filter.AddEditFilter();
    }
    // Made anew for each test and deleted with its contents afterwards, so tests can reuse file
    // names.
    filtertest::ScratchFolder m_folder;
};

// Walks one column through add, edit, cancel and remove, with counts that build up from step to
// step.
TEST_F(RowFilterTest, AddEditAndRemoveMarkTheColumnRebuildAndSetModified)
{
    // 53 titles, for keys 0 to 52. The loop further down uses 53 as the first key past the end.
    FakeView view(Titles(53, {{0, L"Acct"}, {9, L"$Min"}}));
    CAlFilter filter;
    filter.SetView(&view);

    Add(filter, view, 0, Condition(K::KindText, 1, 0, L"IBM*"));
    EXPECT_EQ(W(view.Header.Texts[0]), L"Acct (IBM*)");
    EXPECT_TRUE(view.Header.Filtered[0]);
    EXPECT_EQ(view.Rebuilds, 1);
    EXPECT_TRUE(filter.IsModified());
    ASSERT_EQ(view.Requests.size(), 1u);
    EXPECT_EQ(view.Seen[0].Kind, K::KindText) << "a new condition starts with the column's kind";

    // Editing shows the editor the condition, and OK replaces it whole.
    filter.SetModified(false);
    // This edit is a list while the condition on the column is a text. Seen[1] is what the editor
    // was handed, the old IBM* text, and the checks after it show that nothing of that text is
    // left in the new condition.
    Add(filter, view, 0, ListOf({L"A"}));
    EXPECT_EQ(W(view.Seen[1].Text), L"IBM*");
    EXPECT_EQ(filter.GetCondition(0)->Kind, K::KindList);
    EXPECT_TRUE(filter.GetCondition(0)->Text.IsEmpty());
    EXPECT_EQ(W(view.Header.Texts[0]), L"Acct (A)") << "the old condition's text goes";

    // Cancel changes nothing.
    filter.SetModified(false);
    // The flag was cleared just before, so it would show a change made by a cancelled edit.
    view.Clicked = 0;
    view.QueueCancel();
    filter.AddEditFilter();
    EXPECT_EQ(W(view.Header.Texts[0]), L"Acct (A)");
    EXPECT_FALSE(filter.IsModified());
    // One rebuild for each of the two edits that ended with OK, none for the cancel.
    EXPECT_EQ(view.Rebuilds, 2);

    // No column under the click, or a key beyond the table: no editor, no mark.
    for (int key : {-1, 53}) {
        // Both commands are tried with the same bad key, and no edit is queued for either.
        view.Clicked = key;
        filter.AddEditFilter();
        filter.RemoveFilter();
    }
    // Two edits and the cancelled one. The bad keys added no request.
    EXPECT_EQ(view.Requests.size(), 3u);
    EXPECT_FALSE(filter.IsModified());

    view.Clicked = 0;
    // Removing a condition restores the plain title, takes the mark off and counts as a change to
    // be saved.
    filter.RemoveFilter();
    EXPECT_EQ(W(view.Header.Texts[0]), L"Acct");
    EXPECT_FALSE(view.Header.Filtered[0]);
    EXPECT_TRUE(filter.Conditions().empty());
    EXPECT_TRUE(filter.IsModified());
}

// Checks the request a filter builds from the clicked key, before an editor has changed anything.
TEST_F(RowFilterTest, EachFilterGivesItsEditorKindValueListAndModalRunner)
{
    struct Case {
        const char* what;
        // Held by base pointer, so that one table can mix the filter classes.
        std::unique_ptr<CRowFilter> filter;
        int key;
        bool existing;
        FilterEditor editor;
        int kind;
        int valueList;
        bool exclusive;
    };
    // ValueList is 0 for kinds other than a list and for the Symbol editor. Exclusive is expected
    // for new conditions in the main view, but in the imbalance monitor's rows just where the
    // column already has a condition.
    Case cases[] = {
        {"account list Type",        std::make_unique<CAlFilter>(), 4, false, FilterEditor::TmColumn, K::KindList, 19, false},
        {"account list $Rate",       std::make_unique<CAlFilter>(), 8, false, FilterEditor::TmColumn, K::KindNumber, 0, false},
        {"account list Mode",        std::make_unique<CAlFilter>(), 51, false, FilterEditor::TmColumn, K::KindList, 15, false},
        {"main view Group",          std::make_unique<CWvFilter>(), 1, false, FilterEditor::FilterColumn, K::KindList, 2, true},
        {"main view Status",         std::make_unique<CWvFilter>(), 34, false, FilterEditor::FilterColumn, K::KindText, 0, true},
        {"global positions Sym",     std::make_unique<CGlobalPsFilter>(), 6, false, FilterEditor::Symbol, K::KindList, 0, false},
        {"global positions Expiration", std::make_unique<CGlobalPsFilter>(), 15, false, FilterEditor::FilterColumn, K::KindDate, 0, false},
        {"global positions Currency", std::make_unique<CGlobalPsFilter>(), 8, false, FilterEditor::FilterColumn, K::KindList, 9, false},
        {"imbalance Sym",            std::make_unique<CImbMonFilter>(), 1, false, FilterEditor::Symbol, K::KindText, 0, false},
        {"imbalance Exch, existing", std::make_unique<CImbMonFilter>(), 2, true, FilterEditor::TmColumn, K::KindList, 13, true},
        {"imbalance Time",           std::make_unique<CImbMonFilter>(), 0, false, FilterEditor::TmColumn, K::KindTime, 0, false},
        {"locate Sym",               std::make_unique<CLmFilter>(), 2, false, FilterEditor::Symbol, K::KindList, 0, false},
        {"locate Dest",              std::make_unique<CLmFilter>(), 9, false, FilterEditor::TmColumn, K::KindList, 3, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new view for each case, so its request is at index 0. Titles not named are "C" and the
        // position, so key 4 must ask with the title "C4".
        FakeView view(Titles(60));
        c.filter->SetView(&view);
        // Puts a condition on the column first, so the command edits one instead of adding one.
        if (c.existing)
            c.filter->SetCondition(c.key, std::make_unique<CFilterItem>(ListOf({L"X"})));
        view.Clicked = c.key;
        c.filter->AddEditFilter();
        ASSERT_EQ(view.Requests.size(), 1u);
        const FilterEditRequest& r = view.Requests[0];
        EXPECT_EQ(r.Editor, c.editor);
        EXPECT_EQ(r.ColumnKind, c.kind);
        EXPECT_EQ(r.ValueList, c.valueList);
        EXPECT_EQ(r.Exclusive, c.exclusive);
        EXPECT_EQ(W(r.Title), std::wstring(L"C") + std::to_wstring(c.key));
    }
    // Keys outside each filter's range take no condition.
    EXPECT_EQ(CGlobalPsFilter().KindOfColumn(0), 0);
    // 0 means the column takes no condition. The global positions reject both 0 and 19, the locate
    // monitor rejects 11, while 57 is still a number column of the main view.
    EXPECT_EQ(CGlobalPsFilter().KindOfColumn(19), 0);
    EXPECT_EQ(CLmFilter().KindOfColumn(11), 0);
    EXPECT_EQ(CWvFilter().KindOfColumn(57), K::KindNumber);
}

// One filter saves, a second of the same class loads the file with its keys unchanged, and the
// account list then loads the same file with shifted keys.
TEST_F(RowFilterTest, SaveAndLoadSetPathsTitleAndMarkerAndLoadMarksTheColumns)
{
    FakeView view(Titles(19, {{6, L"Sym"}, {7, L"Pos"}}));
    CGlobalPsFilter filter;
    filter.SetView(&view);
    Add(filter, view, 6, Condition(K::KindText, 1, 0, L"IBM*"));
    Add(filter, view, 7, Condition(K::KindNumber, K::OpGreater, 100));

    const CString path = m_folder.Path("x.ftr");
    // Queued first, because SaveFilters() has no file path yet and opens a dialog.
    AnswerFile(path);
    filter.SaveFilters(); // no file yet: asks for one
    const auto dialogs = qel::gui::TakeFileDialogRecords();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_FALSE(dialogs[0].open);
    // "Filters" has seven characters, so this looks at the end of the start folder and leaves the
    // part before it open.
    EXPECT_EQ(W(dialogs[0].initialFolder.Right(7)), L"Filters") << "the name '.\\Filters\\.ftr'";
    EXPECT_EQ(W(dialogs[0].defaultExtension), L"ftr");
    ASSERT_FALSE(dialogs[0].filters.empty());
    EXPECT_EQ(W(dialogs[0].filters[0].description), L"Filters Files (*.ftr)");
    EXPECT_NE(dialogs[0].flags & OFN_OVERWRITEPROMPT, 0u);
    EXPECT_NE(dialogs[0].flags & OFN_NOCHANGEDIR, 0u);
    EXPECT_EQ(W(filter.GetFilePath()), Chosen(path));
    EXPECT_FALSE(filter.IsModified());
    EXPECT_EQ(W(view.Title), L"TRADER1 - [x.ftr] ");
    // Six bytes are the two of the mark plus "~" and "6" at two bytes each. The file so begins
    // with the first condition, whose key is written as it is.
    EXPECT_EQ(m_folder.Bytes("x.ftr").substr(0, 6), filtertest::Utf16("~6", true)) << "no marker line";

    // A new view loads it: the marks come back, the keys as written.
    FakeView other(Titles(19, {{6, L"Sym"}, {7, L"Pos"}}));
    // A new filter with a new view, so the marks can come from the file alone.
    CGlobalPsFilter loaded;
    loaded.SetView(&other);
    AnswerFile(path);
    loaded.LoadFilters();
    EXPECT_EQ(W(other.Header.Texts[6]), L"Sym (IBM*)");
    EXPECT_EQ(W(other.Header.Texts[7]), L"Pos (> 100)");
    EXPECT_TRUE(other.Header.Filtered[6] && other.Header.Filtered[7]);
    EXPECT_EQ(W(loaded.GetLastLoadedPath()), Chosen(path));
    EXPECT_EQ(W(other.Title), L"TRADER1 - [x.ftr] ");
    // Two conditions were loaded, but the rows are rebuilt once for the whole file.
    EXPECT_EQ(other.Rebuilds, 1);
    EXPECT_TRUE(qel::gui::TakeFileDialogRecords().at(0).open);

    // The account list writes the marker, and reads this unmarked file one
    // column to the left.
    CAlFilter al;
    FakeView alView(Titles(53));
    al.SetView(&alView);
    // Without the marker line the account list lowers the keys by one, so 6 and 7 become 5 and 6
    // and key 7 stays free.
    ASSERT_TRUE(al.LoadFromFile(path));
    EXPECT_NE(al.GetCondition(5), nullptr);
    EXPECT_NE(al.GetCondition(6), nullptr);
    EXPECT_EQ(al.GetCondition(7), nullptr);
    ASSERT_TRUE(al.SaveToFile(m_folder.Path("al.ftr")));
    // 32 bytes are the two of the mark and the 15 characters of the marker at two bytes each.
    EXPECT_EQ(m_folder.Bytes("al.ftr").substr(0, 32), filtertest::Utf16("***CONVERTED***", true).substr(0, 32));
}

// A failed load and a failed save each show one warning, and the filter stays as it was.
TEST_F(RowFilterTest, AFileThatCannotBeOpenedIsReportedAndChangesNothing)
{
    struct Case { const char* what; std::unique_ptr<CRowFilter> filter; const wchar_t* caption; };
    Case cases[] = {
        {"locate monitor", std::make_unique<CLmFilter>(), L"Position Summary"},
        {"main view",      std::make_unique<CWvFilter>(), L"Qel Manager"},
        {"group risk",     std::make_unique<CGrFilter>(), L"Position Summary"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeView view(Titles(58));
        c.filter->SetView(&view);
        // Gives the filter a condition and the changed flag, both of which must outlast the two
        // failures.
        Add(*c.filter, view, 3, Condition(K::KindNumber, K::OpLess, 5));
        // One answer for each of the two failing calls, as each opens a box.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        EXPECT_FALSE(c.filter->LoadFromFile(m_folder.Path("missing.ftr")));
        qel::gui::QueueMessageBoxAnswer(IDOK);
        // The folders in this path do not exist, so the file cannot be created.
        EXPECT_FALSE(c.filter->SaveToFile(m_folder.Path("no/such/x.ftr")));
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(W(boxes[0].text), L"Unable to open " + W(m_folder.Path("missing.ftr")) + L".");
        EXPECT_EQ(W(boxes[0].caption), c.caption);
        EXPECT_NE(boxes[0].type & MB_ICONWARNING, 0u);
        EXPECT_NE(c.filter->GetCondition(3), nullptr);
        EXPECT_TRUE(c.filter->IsModified());
        // A path that could not be opened does not become the filter's file.
        EXPECT_TRUE(c.filter->GetFilePath().IsEmpty());
    }
}

// The filter keeps two paths: the current file, which goes with the last condition, and the last
// loaded one, which stays and serves the toggle.
TEST_F(RowFilterTest, RemovingTheLastConditionEmptiesThePathAndTheToggleLoadsItAgain)
{
    FakeView view(Titles(53, {{0, L"Acct"}}));
    CAlFilter filter;
    filter.SetView(&view);
    Add(filter, view, 0, Condition(K::KindText, 1, 0, L"A*"));
    const CString path = m_folder.Path("t.ftr");
    ASSERT_TRUE(filter.SaveToFile(path));
    // Loading the file just saved sets the last loaded path, which the toggle reads further down.
    ASSERT_TRUE(filter.LoadFromFile(path));

    view.Clicked = 0;
    filter.RemoveFilter();
    // With no condition left the filter has no file, and the title loses the file name.
    EXPECT_TRUE(filter.GetFilePath().IsEmpty());
    EXPECT_EQ(W(view.Title), L"TRADER1");

    // No file now: saving asks for one (cancelled here).
    AnswerFile(CString(), false);
    filter.SaveFilters();
    EXPECT_EQ(qel::gui::TakeFileDialogRecords().size(), 1u);

    // Toggle: no file loaded, so the last loaded one comes back...
    filter.SetModified(false);
    filter.ToggleFilters();
    EXPECT_EQ(W(view.Header.Texts[0]), L"Acct (A*)");
    EXPECT_EQ(W(filter.GetFilePath()), W(path));
    // ...and the next press removes every condition, asking nothing for an
    // unchanged filter.
    filter.ToggleFilters();
    // The presses alternate: the first loaded one condition, this one leaves none, and the next
    // loads it again.
    EXPECT_TRUE(filter.Conditions().empty());
    EXPECT_EQ(W(view.Header.Texts[0]), L"Acct");
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    filter.ToggleFilters();
    EXPECT_EQ(filter.Conditions().size(), 1u);

    // The locate monitor takes no toggle key.
    CLmFilter locate;
    FakeView locateView(Titles(12));
    locate.SetView(&locateView);
    // With a valid last loaded path set, a toggle that worked would load a condition, so the empty
    // set below shows that the key does nothing.
    locate.SetLastLoadedPath(path);
    locate.ToggleFilters();
    EXPECT_TRUE(locate.Conditions().empty());
}

// The filters differ in how they treat the two arguments, allowCancel and ask. The table names
// these ways form A, B and C.
TEST_F(RowFilterTest, PromptSaveAsksByFormAndAnswer)
{
    struct Case {
        const char* what;
        std::unique_ptr<CRowFilter> filter;
        bool withFile;
        bool allowCancel, ask;
        std::vector<int> answers;
        // What PromptSave() returns: true lets the caller go on, which No also does, without
        // saving.
        bool want;
        UINT buttons;      // of the first box; 0: no box
        bool saved;        // the filter was written
        int boxes;
    };
    // With both arguments false the imbalance monitor still shows Yes, No and Cancel, the main
    // view shows Yes and No, and the global positions save without a box. The locate monitor is
    // asked with ask true and leaves out Cancel.
    Case cases[] = {
        {"file, Yes saves",                 std::make_unique<CAlFilter>(), true, true, true, {IDYES}, true, MB_YESNOCANCEL, true, 1},
        {"file, No keeps",                  std::make_unique<CAlFilter>(), true, true, true, {IDNO}, true, MB_YESNOCANCEL, false, 1},
        {"file, Cancel stops",              std::make_unique<CAlFilter>(), true, true, true, {IDCANCEL}, false, MB_YESNOCANCEL, false, 1},
        {"form A always offers Cancel",     std::make_unique<CImbMonFilter>(), true, false, false, {IDNO}, true, MB_YESNOCANCEL, false, 1},
        {"form B without Cancel",           std::make_unique<CWvFilter>(), true, false, false, {IDNO}, true, MB_YESNO, false, 1},
        {"form C without asking saves",     std::make_unique<CGlobalPsFilter>(), true, false, false, {}, true, 0, true, 0},
        {"form C asking without Cancel",    std::make_unique<CLmFilter>(), true, false, true, {IDYES}, true, MB_YESNO, true, 1},
        {"no file: No keeps the filters",   std::make_unique<CAlFilter>(), false, true, true, {IDNO}, true, MB_YESNOCANCEL, false, 1},
        {"no file: Cancel stops",           std::make_unique<CLmFilter>(), false, true, true, {IDCANCEL}, false, MB_YESNOCANCEL, false, 1},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeView view(Titles(58));
        c.filter->SetView(&view);
        Add(*c.filter, view, 3, Condition(K::KindNumber, K::OpLess, 5));
        const CString path = m_folder.Path("p.ftr");
        // Saving gives the filter a file and clears the changed flag. The condition on key 4 then
        // sets the flag again, so there is something to ask about. Without a file the condition on
        // key 3 is enough.
        if (c.withFile) {
            ASSERT_TRUE(c.filter->SaveToFile(path));
            Add(*c.filter, view, 4, Condition(K::KindNumber, K::OpLess, 6));
        }
        ASSERT_TRUE(c.filter->IsModified());
        for (int a : c.answers)
            qel::gui::QueueMessageBoxAnswer(a);
        EXPECT_EQ(c.filter->PromptSave(c.allowCancel, c.ask), c.want);
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        // Checked with ASSERT because boxes[0] is read next and would not exist if no box had
        // come.
        ASSERT_EQ(static_cast<int>(boxes.size()), c.boxes);
        if (c.boxes) {
            // The low four bits hold the button set, and the icon and modality bits are tested
            // apart.
            EXPECT_EQ(boxes[0].type & 0xF, c.buttons);
            EXPECT_NE(boxes[0].type & MB_ICONQUESTION, 0u);
            EXPECT_NE(boxes[0].type & MB_SYSTEMMODAL, 0u);
            // The question names the full path here, while the position summary's filter gives
            // just the file name. Without a file it speaks of the current filters.
            const std::wstring text = c.withFile ? L"Do you want to save the changes you made to " + W(path) + L"?"
                                                 : L"Do you want to save the current filters?";
            EXPECT_EQ(W(boxes[0].text), text);
        }
        // An unchanged filter counts as written. After No or Cancel the flag must still be set.
        EXPECT_EQ(!c.filter->IsModified(), c.saved);
        // Deletes the file so that the next case starts without it. In the cases that saved
        // nothing the call fails and its result is not used.
        std::remove(CStringA(path).GetString());
    }
    // Nothing changed, or no file and no conditions: nothing to ask.
    FakeView view(Titles(53));
    CAlFilter filter;
    filter.SetView(&view);
    EXPECT_TRUE(filter.PromptSave());
    // Removing from an empty filter still sets the changed flag, but with no file and no condition
    // PromptSave() returns true without a box.
    filter.RemoveAllFilters();
    EXPECT_TRUE(filter.IsModified());
    EXPECT_TRUE(filter.PromptSave());
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
}

TEST_F(RowFilterTest, ACancelledSaveAsKeepsTheFilter)
{
    // Where Cancel is allowed the prompt answers false, and so the removal
    // it guards does not happen.
    FakeView view(Titles(53, {{0, L"Acct"}}));
    CAlFilter filter;
    filter.SetView(&view);
    Add(filter, view, 0, Condition(K::KindText, 1, 0, L"A*"));
    // Yes leads to Save As, since the filter has no file, and that dialog is cancelled. The prompt
    // then answers false and RemoveAllFilters() stops before it removes anything.
    qel::gui::QueueMessageBoxAnswer(IDYES);
    AnswerFile(CString(), false);
    filter.RemoveAllFilters();
    EXPECT_EQ(filter.Conditions().size(), 1u);
    EXPECT_EQ(W(view.Header.Texts[0]), L"Acct (A*)");
    EXPECT_EQ(view.DialogsExclusive, std::vector<bool>{false}) << "Save As runs as a plain modal dialog";

    // Cancel in the prompt stops a load before its dialog.
    qel::gui::QueueMessageBoxAnswer(IDCANCEL);
    filter.LoadFilters();
    EXPECT_EQ(view.DialogsExclusive.size(), 1u);
    EXPECT_EQ(filter.Conditions().size(), 1u);
    // No answers it, and the open dialog runs through the modal runner.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    AnswerFile(CString(), false);
    filter.LoadFilters();
    EXPECT_EQ(view.DialogsExclusive, (std::vector<bool>{false, true}));
    EXPECT_EQ(filter.Conditions().size(), 1u) << "a cancelled open dialog loads nothing";

    // Where it is not, the question comes again until the filter is saved
    // or the user says No.
    CLmFilter locate;
    FakeView locateView(Titles(12));
    locate.SetView(&locateView);
    Add(locate, locateView, 3, Condition(K::KindNumber, K::OpLess, 5));
    // Drops the records of the account list's boxes, so that the count of 2 below belongs to the
    // locate monitor.
    qel::gui::TakeMessageBoxRecords();
    // Boxes and dialogs take their answers from separate queues, so the order counts within each.
    // The run is Yes, dialog cancelled, Yes again, then a path is chosen.
    qel::gui::QueueMessageBoxAnswer(IDYES);
    AnswerFile(CString(), false);
    qel::gui::QueueMessageBoxAnswer(IDYES);
    AnswerFile(m_folder.Path("kept.ftr"));
    // allowCancel is false, so the cancelled Save As does not end the prompt. It asks a second
    // time and returns true once the file is written.
    EXPECT_TRUE(locate.PromptSave(false, true));
    EXPECT_EQ(qel::gui::TakeMessageBoxRecords().size(), 2u);
    EXPECT_EQ(W(locate.GetFilePath()), Chosen(m_folder.Path("kept.ftr")));
    EXPECT_FALSE(locate.IsModified());
}

// Keys and header positions differ in this filter, and a key whose column is not shown has the
// position -1.
TEST_F(RowFilterTest, TheImbalanceMonitorMarksGridPositionsAndKeepsItsTitle)
{
    FakeView view(Titles(4, {{0, L"Sym"}, {1, L"Cur Imb"}}));
    // The index is the key, so key 3 is marked at position 1 and key 1 would be at position 0.
    view.Positions = {-1, 0, -1, 1}; // Time and Exch not shown; Sym at 0, Cur Imb at 1
    // A text the filter would not write, so a title set by saving or by emptying the filter would
    // show up at the end.
    view.Title = L"unchanged";
    CImbMonFilter filter;
    filter.SetView(&view);
    Add(filter, view, 3, Condition(K::KindNumber, K::OpGreaterEqual, 1000));
    EXPECT_EQ(W(view.Header.Texts[1]), L"Cur Imb (>= 1000)");
    EXPECT_TRUE(view.Header.Filtered[1]);
    // Set directly, because Time is not on the screen to be clicked. The marks are then removed
    // and shown again, so the header is written from both conditions.
    filter.SetCondition(0, std::make_unique<CFilterItem>(Condition(K::KindTime, 1, 0, L"", L"", L"093000")));
    filter.RemoveHeaderMarks();
    filter.ShowHeaderMarks();
    EXPECT_EQ(W(view.Header.Texts[0]), L"Sym") << "a key that is not shown marks nothing";
    EXPECT_EQ(W(view.Header.Texts[1]), L"Cur Imb (>= 1000)");

    const CString path = m_folder.Path("imb.ftr");
    ASSERT_TRUE(filter.SaveToFile(path));
    view.Clicked = 3;
    filter.RemoveFilter();
    // Key 0 has a condition but no shown column. Removing it works all the same, and as it is the
    // last one the file path goes too.
    view.Clicked = 0;
    filter.RemoveFilter();
    EXPECT_TRUE(filter.GetFilePath().IsEmpty());
    EXPECT_EQ(W(view.Title), L"unchanged");
}

// RouteCommand() returns true for an id the filter handles and false for one the view must handle
// itself.
TEST_F(RowFilterTest, ViewsRouteTheFilterCommandsToTheirFilter)
{
    FakeView view(Titles(53, {{0, L"Acct"}}));
    CAlFilter filter;
    filter.SetView(&view);
    view.Clicked = 0;
    view.QueueEdit(Condition(K::KindText, 1, 0, L"A*"));
    EXPECT_TRUE(filter.RouteCommand(ID_FILTER_ADD_EDIT));
    EXPECT_EQ(W(view.Header.Texts[0]), L"Acct (A*)");
    // The filter has no file yet, so the save command asks for one. The load command opens its own
    // dialog and needs a second answer.
    AnswerFile(m_folder.Path("r.ftr"));
    EXPECT_TRUE(filter.RouteCommand(ID_FILTER_SAVE));
    AnswerFile(m_folder.Path("r.ftr"));
    EXPECT_TRUE(filter.RouteCommand(ID_FILTER_LOAD));
    EXPECT_EQ(W(filter.GetLastLoadedPath()), Chosen(m_folder.Path("r.ftr")));
    // The load made r.ftr the last loaded file, so this press clears the conditions and the next
    // one reads them back.
    EXPECT_TRUE(filter.RouteCommand(ID_FILTER_TOGGLE));
    EXPECT_TRUE(filter.Conditions().empty()) << "the toggle removed the loaded file's conditions";
    EXPECT_TRUE(filter.RouteCommand(ID_FILTER_TOGGLE));
    EXPECT_EQ(filter.Conditions().size(), 1u);
    // The clicked key is still 0 from the start of the test, the column that the toggle has just
    // given its condition back.
    EXPECT_TRUE(filter.RouteCommand(ID_FILTER_REMOVE));
    EXPECT_TRUE(filter.Conditions().empty());
    EXPECT_FALSE(filter.RouteCommand(33168)) << "the cell command is the view's";

    CImbMonFilter imbalances;
    // This filter has no view, and the answer is still false: the toggle id is turned down without
    // one.
    EXPECT_FALSE(imbalances.RouteCommand(ID_FILTER_TOGGLE)) << "the imbalance monitor takes no toggle key";
}

} // namespace
