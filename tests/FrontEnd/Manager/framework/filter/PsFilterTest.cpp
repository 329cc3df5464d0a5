// The position summary's filter: its row test over column ids, the header
// one position to the right of the key, its files and its question.
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "FakeFilterView.h"
#include "FilterTestSupport.h"
#include "FrontEnd/Manager/framework/PsFilter.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/WinCtrl.h"

namespace {

using filtertest::Condition;
using filtertest::FakeView;
using filtertest::ListOf;
using filtertest::Titles;
using K = CFilterItem;

// Copies the text into a std::wstring, so that EXPECT_EQ compares characters and prints both sides
// on a failure.
std::wstring W(const CString& s) { return s.GetString(); }

// A row as the position filter sees it, keyed by column id and not by header position. Visible
// stays -1 until the filter writes its result.
struct PsRow : CPsFilterRow {
    // The defaults take the ordinary path: a position is there, the row is not exempt and the BO
    // group right is held.
    bool Item = true, Exempt = false, Right = true;
    int Visible = -1;
    std::map<int, CString> Texts;
    std::map<int, double> Numbers;
    bool HasItem() const override { return Item; }
    bool IsExempt() const override { return Exempt; }
    void SetVisible(bool visible) override { Visible = visible; }
    CString Text(int key) const override { return Texts.count(key) ? Texts.at(key) : CString(); }
    double Number(int key) const override { return Numbers.count(key) ? Numbers.at(key) : 0; }
    bool HasBoGroupRight() const override { return Right; }
};

// A position view's header: the marker column, the 90 data columns and the
// filler, with the titles the tests read.
std::vector<CString> PsTitles()
{
    // 92 is 1 marker + 90 data columns + 1 filler. The numbers here are header positions, one more
    // than the key: Sym is at 1 for key 0, and BO Group at 90 for key 89.
    return Titles(92, {{1, L"Sym"}, {2, L"Acct"}, {5, L"Pos"}, {13, L"Last"}, {15, L"Group"}, {59, L"Underlying"},
                       {90, L"BO Group"}});
}

// The view of a position filter: key k shows at position k + 1.
class PsView : public FakeView {
public:
    // The titles go to the base class first, then the key-to-position table is filled.
    PsView() : FakeView(PsTitles())
    {
        // Pushed in key order, so the index is the key: key 0 gives 1, key 58 gives 59 and key 89
        // gives 90. Position 0, the marker column, is not in the table.
        for (int key = 0; key < 90; ++key)
            Positions.push_back(key + 1);
    }
};

// Gives each test a fresh filter joined to a fresh view, and empties the queued answers and the
// records of the boxes and file dialogs, which live outside the fixture.
class PsFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The answers are cleared and the records are taken and dropped, so that a test counts its
        // own boxes and does not use up an answer left by another.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::ClearFileDialogAnswers();
        qel::gui::TakeMessageBoxRecords();
        qel::gui::TakeFileDialogRecords();
        filter.SetView(&view);
    }
    void TearDown() override
    {
        // An answer that a failed test did not use would otherwise be given to a box in a later
        // test.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::ClearFileDialogAnswers();
    }
    // Copies the condition into a new item that the filter then owns, so the caller can pass a
    // temporary or an entry of a const table. It goes round the editor, so no request is recorded.
    void Set(int key, const CFilterItem& condition) { filter.SetCondition(key, std::make_unique<CFilterItem>(condition)); }

    // The view is declared before the filter that points to it, and members are destroyed in
    // reverse order, so the view outlives the filter.
    PsView view;
    CPsFilter filter;
    filtertest::ScratchFolder folder;
};

// Conditions on different columns must hold together, and a row without a position fails even with
// no condition set.
TEST_F(PsFilterTest, RowTestByColumnId)
{
    // The base row. The other rows are copies with one thing changed, so that a failing case
    // points to one cause.
    PsRow ibmLong;
    ibmLong.Texts = {{0, L"IBM"}, {1, L"abc1"}, {14, L"G1"}, {89, L"BO1"}};
    ibmLong.Numbers = {{4, 100}};
    PsRow ibmShort = ibmLong;
    ibmShort.Numbers = {{4, -100}};
    PsRow abc = ibmLong;
    abc.Texts[0] = L"abc";
    PsRow noRight = ibmLong;
    noRight.Right = false;
    // Numbers has no entry for key 12, so Last reads 0. That passes "< 1" and fails "> 1".
    PsRow noQuote = ibmLong; // Last reads 0 without a quote record
    // An IBM row tested against {MSFT}: its symbol does not match, so it can pass by the exemption
    // alone.
    PsRow member = ibmShort;
    member.Exempt = true;
    PsRow empty = ibmLong;
    empty.Item = false;

    struct Case {
        const char* what;
        std::vector<std::pair<int, CFilterItem>> conditions;
        const PsRow* row;
        bool want;
    };
    // In the Pos cases the short row fails on -100 > 0 though its symbol matches, and the abc row
    // fails on the symbol though 100 > 0. For keys 29, 30, 42 and 95 the row holds no number and
    // reads 0. A condition "> 5" would hide it, so a pass shows that these keys are not tested.
    const Case cases[] = {
        {"no condition passes a row with a position", {}, &ibmLong, true},
        {"no position record never passes", {}, &empty, false},
        {"{IBM} and Pos > 0: long IBM", {{0, ListOf({L"IBM"})}, {4, Condition(K::KindNumber, K::OpGreater, 0)}}, &ibmLong, true},
        {"{IBM} and Pos > 0: short IBM", {{0, ListOf({L"IBM"})}, {4, Condition(K::KindNumber, K::OpGreater, 0)}}, &ibmShort, false},
        {"{IBM} and Pos > 0: abc", {{0, ListOf({L"IBM"})}, {4, Condition(K::KindNumber, K::OpGreater, 0)}}, &abc, false},
        {"AB* on Acct ignores case", {{1, Condition(K::KindText, K::OpEqual, 0, L"AB*")}}, &ibmLong, true},
        {"AB* on Sym keeps case", {{0, Condition(K::KindText, K::OpEqual, 0, L"AB*")}}, &abc, false},
        {"* alone passes every row", {{0, Condition(K::KindText, K::OpEqual, 0, L"*")}}, &abc, true},
        {"Group with the right", {{14, ListOf({L"G1"})}}, &ibmLong, true},
        {"Group without the right", {{14, ListOf({L"G1"})}}, &noRight, false},
        {"BO Group without the right", {{89, ListOf({L"BO1"})}}, &noRight, false},
        {"Last < 1 passes a row without quote", {{12, Condition(K::KindNumber, K::OpLess, 1)}}, &noQuote, true},
        {"Last > 1 hides it", {{12, Condition(K::KindNumber, K::OpGreater, 1)}}, &noQuote, false},
        {"Conver, Hedges, Size and 95 take no part",
         {{29, Condition(K::KindNumber, K::OpGreater, 5)}, {30, Condition(K::KindNumber, K::OpGreater, 5)},
          {42, Condition(K::KindNumber, K::OpGreater, 5)}, {95, Condition(K::KindNumber, K::OpGreater, 5)}},
         &ibmLong, true},
        {"spread members always pass", {{0, ListOf({L"MSFT"})}}, &member, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the conditions of the case before would stay and be tested together with
        // the new ones.
        filter.ClearConditions();
        for (const auto& [key, condition] : c.conditions)
            Set(key, condition);
        // MatchRow() writes into the row, and several cases share one. The copy starts with
        // Visible at -1, so 0 or 1 afterwards must come from this call.
        PsRow row = *c.row;
        EXPECT_EQ(filter.MatchRow(row), c.want);
        EXPECT_EQ(row.Visible, c.want ? 1 : 0) << "the result goes into the row";
    }
}

TEST_F(PsFilterTest, ColumnKindsAndEditors)
{
    struct Case {
        int key;
        int kind;
        FilterEditor editor;
        int valueList;
    };
    // The value list is 0 for text and number columns and for the Symbol editor. The four list
    // columns edited in FilterColumn carry the number of their list.
    const Case cases[] = {
        {0, K::KindList, FilterEditor::Symbol, 0},        {58, K::KindList, FilterEditor::Symbol, 0},
        {1, K::KindList, FilterEditor::FilterColumn, 1},  {14, K::KindList, FilterEditor::FilterColumn, 2},
        {89, K::KindList, FilterEditor::FilterColumn, 5}, {61, K::KindList, FilterEditor::FilterColumn, 6},
        {57, K::KindText, FilterEditor::FilterColumn, 0}, {80, K::KindText, FilterEditor::FilterColumn, 0},
        {4, K::KindNumber, FilterEditor::FilterColumn, 0}, {88, K::KindNumber, FilterEditor::FilterColumn, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        view.Clicked = c.key;
        // A cancelled editor still leaves its request in the records but no condition in the
        // filter, so the table can be walked without cleaning up.
        view.QueueCancel();
        filter.AddEditFilter();
        ASSERT_FALSE(view.Requests.empty());
        EXPECT_EQ(view.Requests.back().Editor, c.editor);
        EXPECT_EQ(view.Requests.back().ColumnKind, c.kind);
        EXPECT_EQ(view.Requests.back().ValueList, c.valueList);
        EXPECT_EQ(filter.GetColumnKind(c.key), c.kind);
    }
    // Size and ids past 89 take no condition: no editor runs.
    const std::size_t asked = view.Requests.size();
    // No edit is queued, and the unchanged request count shows that the command stops before the
    // editor.
    for (int key : {42, 90, 95}) {
        view.Clicked = key;
        filter.AddEditFilter();
    }
    EXPECT_EQ(view.Requests.size(), asked);
    // The value-list command of a list position edits the key before it.
    view.QueueEdit(ListOf({L"IBM"}));
    // Takes a header position, not a key: position 59 is key 58, and the mark goes back to 58 + 1
    // = 59.
    filter.AddEditListFilter(59);
    EXPECT_EQ(view.Requests.back().Editor, FilterEditor::Symbol);
    ASSERT_NE(filter.GetCondition(58), nullptr);
    EXPECT_EQ(W(view.Header.Texts[59]), L"Underlying (IBM)");
    EXPECT_TRUE(view.Header.Filtered[59]);
    EXPECT_TRUE(filter.IsModified());
}

TEST_F(PsFilterTest, FilesTitleAndToggle)
{
    // A list of two values is shown as "(...)" in the header, while a list of one shows the value
    // itself, as in "Sym (IBM)" further down.
    Set(0, ListOf({L"IBM", L"MSFT"}));
    Set(4, Condition(K::KindNumber, K::OpGreater, 0));
    // The conditions were set directly and not through the editor command, so the header is
    // written by this call.
    filter.ShowConditionsInHeader();
    EXPECT_EQ(W(view.Header.Texts[1]), L"Sym (...)");
    EXPECT_EQ(W(view.Header.Texts[5]), L"Pos (> 0)");
    EXPECT_FALSE(view.Header.Filtered[0]) << "nothing lands on the marker column";

    const CString path = folder.Path("pos.ftr");
    ASSERT_TRUE(filter.Save(path));
    EXPECT_EQ(W(view.Title), L"TRADER1 - [pos.ftr] ");
    // The file starts with the two-byte UTF-16 mark, then the 15 characters of the marker at two
    // bytes each: 32 bytes.
    EXPECT_EQ(folder.Bytes("pos.ftr").substr(0, 2 + 2 * 15), filtertest::Utf16("***CONVERTED***"));

    // A second filter with its own view, so the conditions and marks checked below can come from
    // the file alone.
    CPsFilter loaded;
    PsView other;
    loaded.SetView(&other);
    ASSERT_TRUE(loaded.Load(path));
    ASSERT_EQ(loaded.Conditions().size(), 2u);
    EXPECT_TRUE(loaded.GetCondition(0)->HasListValue(L"MSFT"));
    EXPECT_EQ(loaded.GetCondition(4)->Operator, K::OpGreater);
    EXPECT_EQ(W(other.Header.Texts[1]), L"Sym (...)");
    EXPECT_TRUE(other.Header.Filtered[5]);
    EXPECT_FALSE(loaded.IsModified());

    // A file of the older numbering: column 1 is Sym.
    folder.Write("old.ftr", filtertest::Utf16("~1,3,1,0,0, , , \r\nIBM\r\n"));
    // This file has no marker line, so its column numbers are lowered by one: 1 becomes key 0,
    // which the header shows at position 1.
    ASSERT_TRUE(loaded.Load(folder.Path("old.ftr")));
    ASSERT_EQ(loaded.Conditions().size(), 1u);
    ASSERT_NE(loaded.GetCondition(0), nullptr);
    EXPECT_TRUE(loaded.GetCondition(0)->HasListValue(L"IBM"));
    EXPECT_EQ(W(other.Header.Texts[1]), L"Sym (IBM)");
    EXPECT_EQ(W(other.Header.Texts[5]), L"Pos") << "the old file's conditions replace the marks";

    // The toggle: the loaded file goes, then comes back.
    loaded.ToggleFilter();
    // The conditions and the file name in the title go, but the last loaded path stays. The next
    // press reads the file from there.
    EXPECT_TRUE(loaded.Conditions().empty());
    EXPECT_EQ(W(other.Title), L"TRADER1");
    EXPECT_EQ(W(loaded.GetLastLoadedPath()), W(folder.Path("old.ftr")));
    // Clears the changed flag before the second press, for which no message box answer is queued.
    loaded.SetModified(false);
    loaded.ToggleFilter();
    EXPECT_EQ(loaded.Conditions().size(), 1u);
    EXPECT_EQ(W(other.Title), L"TRADER1 - [old.ftr] ");
}

TEST_F(PsFilterTest, PromptSaveNamesTheFileAndFollowsTheAnswer)
{
    const CString path = folder.Path("p.ftr");
    struct Case {
        const char* what;
        int answer;
        bool want;
        bool saved;
    };
    // "want" is what PromptSave() returns, true to go on. "saved" is whether the changed flag is
    // cleared. No goes on with the flag still set.
    const Case cases[] = {
        {"Yes saves", IDYES, true, true},
        {"No goes on unsaved", IDNO, true, false},
        {"Cancel stops", IDCANCEL, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set(4, Condition(K::KindNumber, K::OpGreater, 0));
        // Gives the filter a file, so that the question can name it and Yes can write without a
        // Save As dialog. The second condition then makes the filter differ from the file.
        ASSERT_TRUE(filter.Save(path));
        Set(1, ListOf({L"A1"}));
        filter.SetModified(true);
        // Must be queued before PromptSave(), which takes the answer while it runs.
        qel::gui::QueueMessageBoxAnswer(c.answer);
        EXPECT_EQ(filter.PromptSave(true, true), c.want);
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(W(boxes[0].text), L"Do you want to save the changes you made to p.ftr?");
        EXPECT_EQ(W(boxes[0].caption), L"Position Summary");
        // The low four bits of a message box type hold the button set. The mask drops the icon and
        // modality bits.
        EXPECT_EQ(boxes[0].type & 0xF, static_cast<UINT>(MB_YESNOCANCEL));
        EXPECT_EQ(!filter.IsModified(), c.saved);
    }
    // The close asks without Cancel; the layout save writes without asking.
    filter.SetModified(true);
    qel::gui::QueueMessageBoxAnswer(IDNO);
    EXPECT_TRUE(filter.PromptSave(false, true));
    EXPECT_EQ(qel::gui::TakeMessageBoxRecords().at(0).type & 0xF, static_cast<UINT>(MB_YESNO));
    // The No above left the filter changed, so this call has something to write. It saves without
    // a box and clears the flag.
    EXPECT_TRUE(filter.PromptSave(false, false));
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    EXPECT_FALSE(filter.IsModified());
}

} // namespace
