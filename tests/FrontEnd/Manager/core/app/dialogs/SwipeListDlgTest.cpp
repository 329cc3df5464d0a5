// The smart swipe and multi-destination list dialog over the settings'
// lists: the rows it shows and their order, the default marks and questions,
// what OK stores and Cancel keeps, and its context menu. The destination
// list editor is a test step answering each Add and Edit.
#include "DialogTestSupport.h"
#include "../../../framework/controls/ControlsTestSupport.h"

#include "FrontEnd/Manager/core/app/dialogs/SwipeListDlg.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <deque>
#include <map>

namespace {

using dlgtest::Click;
using dlgtest::Narrow;
using dlgtest::RunModal;
using dlgtest::TakeBoxes;

// Each test fills the settings' maps, builds a CSwipeListDlg on them and drives it in the callback
// of RunModal, the time when the window is open and its rows can be read. Answers to message boxes
// and to the menu are queued before the step that needs them, since that step does not return
// until it has its answer. After the dialog has ended, the test reads the maps back, together with
// the dialog's two default names and the boxes that came up. Rows and maps are turned into plain
// strings, so that one comparison covers a whole list.
const std::string kNoEquity = "No Default Equity Swipe List|There is no default Equity swipe list selected.  Do you "
                              "want to select one?";
// The expected boxes hold the caption, a bar and the text, and are compared whole with what
// TakeBoxes returns.
const std::string kNoOptions = "No Default Options Swipe List|There is no default Options swipe list selected.  Do "
                               "you want to select one?";
const std::string kDeleteAll = "Delete All Swipe Lists Confirmation|Are you sure you want to delete all of the Swipe lists?";

using Lists = std::map<std::string, std::string>; // key -> destinations joined by ","

// The queue of answers and the record of edits live in the fixture because the step installed by
// Answer captures this and runs later, while the dialog is open. The static helpers keep no state.
class SwipeListDlgTest : public DialogFixture {
protected:
    // A reference to the live object: the dialog built on it and a later Read work on the same
    // maps.
    CSettings& Settings() { return Global->Settings; }

    // Adds to the map without emptying it, so a second Put in one test extends the first. In
    // SwipeLists a key ending in "_^" is an options list: "FAST_^" shows as the row FAST, Options.
    static void Put(CSettings::CListMap& map, const Lists& lists)
    {
        for (const auto& [key, dests] : lists) {
            // The map holds the bare pointer, so the list must be on the heap to outlive this
            // loop.
            auto* list = new CStringList;
            StringToList(CString(dests.c_str()), *list);
            map.SetAt(CString(key.c_str()), list);
        }
    }
    // The copy is a sorted std::map, so a comparison does not depend on the order in which the
    // settings' map hands out its keys.
    static Lists Read(const CSettings::CListMap& map)
    {
        Lists out;
        // GetNextAssoc moves pos on and makes it null after the last entry, hence no step in the
        // loop header. An empty map starts at null and gives an empty result.
        for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
            CString key;
            CStringList* list = nullptr;
            map.GetNextAssoc(pos, key, list);
            out[Narrow(key)] = list != nullptr ? Narrow(ListToString(*list)) : "";
        }
        return out;
    }
    // Each row as "def|name|inst|dests", in the list's order.
    static std::vector<std::string> Rows(CSwipeListDlg& dlg)
    {
        std::vector<std::string> rows;
        for (int row = 0; row < dlg.m_list.GetItemCount(); ++row) {
            std::string text;
            // Column 0 is the default mark, "*" or nothing, so a marked row reads
            // "*|FAST|Equity|ARCA" and an unmarked one starts with the bar.
            for (int column = 0; column < 4; ++column)
                text += (column ? "|" : "") + Narrow(dlg.m_list.GetItemText(row, column));
            rows.push_back(text);
        }
        return rows;
    }
    // The rows with those of one name in instrument order (the list keeps
    // equal names in the order they came).
    static std::vector<std::string> ByName(std::vector<std::string> rows)
    {
        // The name lies between the first two bars. In "*|FAST|Equity|ARCA" the first bar is at 1,
        // so from is 2, the next bar is at 6, and the four characters between are FAST.
        const auto nameOf = [](const std::string& row) {
            const std::size_t from = row.find('|') + 1;
            return row.substr(from, row.find('|', from) - from);
        };
        // One pass is enough because a name has at most two rows, Equity and Options. The
        // comparison starts at the first bar, so the mark has no say and "|FAST|Equity" comes
        // before "|FAST|Options". Rows of different names are never swapped, which leaves the
        // dialog's own sorting under test.
        for (std::size_t i = 1; i < rows.size(); ++i)
            if (nameOf(rows[i - 1]) == nameOf(rows[i]) && rows[i].substr(rows[i].find('|')) < rows[i - 1].substr(rows[i - 1].find('|')))
                std::swap(rows[i - 1], rows[i]);
        return rows;
    }
    // A name alone can match two rows, so the instrument is needed too. The result is -1 when
    // there is no such row.
    static int RowNamed(CSwipeListDlg& dlg, const wchar_t* name, const wchar_t* inst)
    {
        for (int row = 0; row < dlg.m_list.GetItemCount(); ++row)
            if (dlg.m_list.GetItemText(row, 1) == name && dlg.m_list.GetItemText(row, 2) == inst)
                return row;
        return -1;
    }
    static void Select(CSwipeListDlg& dlg, int row)
    {
        // Walks over all rows and sets or clears both bits, so an earlier selection cannot remain
        // beside the new one. With row -1 nothing matches and the list ends up with no selection.
        for (int at = 0; at < dlg.m_list.GetItemCount(); ++at)
            dlg.m_list.SetItemState(at, at == row ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // A right click on the list; the menu chooses `choice` (0: none).
    static qel::gui::PopupMenuRecord RightClick(CSwipeListDlg& dlg, UINT choice)
    {
        // Queued first, because the menu opens and takes its answer inside the SendMessage below.
        qel::gui::QueuePopupMenuAnswer(choice);
        NMITEMACTIVATE click{};
        click.hdr.hwndFrom = dlg.m_list.GetSafeHwnd();
        click.hdr.idFrom = IDC_SWIPE_LIST;
        click.hdr.code = NM_RCLICK;
        // The click names no row, so what the menu offers has to follow from the list's selection.
        // Tests therefore call Select before this.
        click.iItem = -1;
        click.ptAction = {10, 10};
        dlg.SendMessage(WM_NOTIFY, IDC_SWIPE_LIST, reinterpret_cast<LPARAM>(&click));
        qel::gui::PumpPending(); // the chosen command is posted
        std::vector<qel::gui::PopupMenuRecord> menus = qel::gui::TakePopupMenuRecords();
        // If no menu opened, an empty record comes back and the test fails on its missing items,
        // not on back() of an empty vector.
        return menus.empty() ? qel::gui::PopupMenuRecord{} : menus.back();
    }
    // The editor: each Add or Edit takes the next answer (none: Cancel) and
    // records what it was given.
    void Answer(CSwipeListDlg& dlg)
    {
        // The edit is copied into given before it is changed, so the record shows what the dialog
        // passed in, even when the editor then cancels. With no answer left the edit stays
        // untouched and false is returned. The add flag is not copied from an answer.
        dlg.m_runDestDlg = [this](CSwipeListDlg&, SwipeDestEdit& edit) {
            given.push_back(edit);
            if (answers.empty())
                return false;
            const SwipeDestEdit answer = answers.front();
            answers.pop_front();
            edit.name = answer.name;
            edit.inst = answer.inst;
            edit.dests = answer.dests;
            return true;
        };
    }
    std::deque<SwipeDestEdit> answers;
    std::vector<SwipeDestEdit> given;
};

// Builds an answer for the editor step. The add flag is not set here, as that step takes over just
// the name, the instrument and the destinations.
SwipeDestEdit List(const wchar_t* name, const wchar_t* inst, std::vector<CString> dests)
{
    SwipeDestEdit edit;
    edit.name = name;
    edit.inst = inst;
    edit.dests = std::move(dests);
    return edit;
}

} // namespace

TEST_F(SwipeListDlgTest, AnEquityAndAnOptionsListOfOneNameAreTwoRowsAndTwoKeysSortedWithoutBrackets)
{
    // "[B]" shows that brackets do not count in the sorting: by plain character codes "[" comes
    // after "F" and would put it last, but it is expected between A and C.
    Put(Settings().SwipeLists, {{"FAST", "ARCA,NSDQ"}, {"FAST_^", "CBOE"}, {"C", "X"}, {"[B]", "Y"}, {"A", "Z"}});
    CSwipeListDlg dlg(Settings());
    dlg.m_strDefEquity = L"FAST";
    dlg.m_strDefOptions = L"FAST";
    std::vector<std::string> rows;
    const INT_PTR result = RunModal(dlg, [&] {
        rows = Rows(dlg);
        EXPECT_EQ(Narrow([&] { CString t; dlg.GetWindowText(t); return t; }()), "Smart Swipe Destination Lists");
        // The mark column has a width here; in the multi-destination mode it is 0.
        EXPECT_EQ(dlg.m_list.GetColumnWidth(0), 30);
        Click(dlg, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    const std::vector<std::string> want{"|A|Equity|Z", "|[B]|Equity|Y", "|C|Equity|X", "*|FAST|Equity|ARCA,NSDQ",
                                        "*|FAST|Options|CBOE"};
    // Goes through ByName because the two FAST rows may come in either order, depending on how the
    // map was walked.
    EXPECT_EQ(ByName(rows), want);
    const Lists stored{{"A", "Z"}, {"[B]", "Y"}, {"C", "X"}, {"FAST", "ARCA,NSDQ"}, {"FAST_^", "CBOE"}};
    EXPECT_EQ(Read(Settings().SwipeLists), stored);
    // Both default names belong to a list that exists, so OK has nothing to ask.
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(SwipeListDlgTest, TheMarkComparesNamesOnlyAndSettingADefaultMarksOnlyItsInstrument)
{
    // Both names exist for both instruments, and the two defaults differ. On opening, the options
    // FAST is marked by the equity default and the equity SLOW by the options default, so all four
    // rows carry a mark.
    Put(Settings().SwipeLists, {{"FAST", "ARCA"}, {"FAST_^", "CBOE"}, {"SLOW_^", "ISE"}, {"SLOW", "NSDQ"}});
    CSwipeListDlg dlg(Settings());
    dlg.m_strDefEquity = L"FAST";
    dlg.m_strDefOptions = L"SLOW";
    std::vector<std::string> opened, afterSet;
    RunModal(dlg, [&] {
        opened = Rows(dlg);
        dlg.ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dlg.GetSafeHwnd(), GalleryPath(L"swipe-list-marks.png")));
        // The equity SLOW becomes the equity default: the equity FAST loses
        // its mark, the options rows keep theirs.
        Select(dlg, RowNamed(dlg, L"SLOW", L"Equity"));
        Click(dlg, ID_SWIPE_SET_EQUITY_DEFAULT);
        afterSet = Rows(dlg);
        // Deleting the options FAST, marked by the equity default's name,
        // keeps the options default.
        Select(dlg, RowNamed(dlg, L"FAST", L"Options"));
        Click(dlg, IDC_SWIPE_DELETE);
        Click(dlg, IDOK);
    });
    EXPECT_EQ(ByName(opened), (std::vector<std::string>{"*|FAST|Equity|ARCA", "*|FAST|Options|CBOE",
                                                        "*|SLOW|Equity|NSDQ", "*|SLOW|Options|ISE"}));
    // After the change both defaults are SLOW, yet the options FAST still has its mark: setting
    // the equity default touches the marks of equity rows and leaves the others as they were.
    EXPECT_EQ(ByName(afterSet), (std::vector<std::string>{"|FAST|Equity|ARCA", "*|FAST|Options|CBOE",
                                                          "*|SLOW|Equity|NSDQ", "*|SLOW|Options|ISE"}));
    EXPECT_EQ(Narrow(dlg.m_strDefEquity), "SLOW");
    EXPECT_EQ(Narrow(dlg.m_strDefOptions), "SLOW");
    // The deletion took the key "FAST_^" and left "FAST", so the two lists of one name are removed
    // independently.
    EXPECT_EQ(Read(Settings().SwipeLists), (Lists{{"FAST", "ARCA"}, {"SLOW", "NSDQ"}, {"SLOW_^", "ISE"}}));
}

TEST_F(SwipeListDlgTest, OneListBecomesTheDefaultOnOkAndTheOptionsQuestionStillComes)
{
    Put(Settings().SwipeLists, {{"FAST", "ARCA"}});
    CSwipeListDlg dlg(Settings());
    // One answer is enough: the lone equity list is taken as the default without a question, and
    // the box that comes up is the one about options.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    EXPECT_EQ(RunModal(dlg, [&] { Click(dlg, IDOK); }), IDOK);
    EXPECT_EQ(Narrow(dlg.m_strDefEquity), "FAST");
    EXPECT_EQ(Narrow(dlg.m_strDefOptions), "");
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{kNoOptions});
    EXPECT_EQ(Read(Settings().SwipeLists), (Lists{{"FAST", "ARCA"}}));
}

TEST_F(SwipeListDlgTest, NoToBothQuestionsStoresEmptyDefaultsAndYesKeepsTheDialogOpenToChooseOne)
{
    {
        // Two equity lists leave no obvious default, so this time the equity question is asked as
        // well, and before the options one. The inner block ends this dialog before the lists
        // change for the next.
        Put(Settings().SwipeLists, {{"FAST", "ARCA"}, {"SLOW", "NSDQ"}});
        CSwipeListDlg dlg(Settings());
        qel::gui::QueueMessageBoxAnswer(IDNO);
        qel::gui::QueueMessageBoxAnswer(IDNO);
        EXPECT_EQ(RunModal(dlg, [&] { Click(dlg, IDOK); }), IDOK);
        EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{kNoEquity, kNoOptions}));
        EXPECT_EQ(Narrow(dlg.m_strDefEquity), "");
        EXPECT_EQ(Narrow(dlg.m_strDefOptions), "");
        EXPECT_EQ(Read(Settings().SwipeLists), (Lists{{"FAST", "ARCA"}, {"SLOW", "NSDQ"}}));
    }
    // Joins the two lists already stored, so the second dialog opens with FAST and SLOW for
    // equities and FAST for options.
    Put(Settings().SwipeLists, {{"FAST_^", "CBOE"}});
    CSwipeListDlg dlg(Settings());
    bool stillOpen = false;
    std::vector<std::string> rows;
    // Yes to the equity question stops OK at once. The second OK finds both defaults set and asks
    // nothing, so a single answer serves the whole run.
    qel::gui::QueueMessageBoxAnswer(IDYES);
    EXPECT_EQ(RunModal(dlg, [&] {
                  Click(dlg, IDOK);
                  // Has to be read inside the callback, as the window is gone once RunModal
                  // returns.
                  stillOpen = ::IsWindow(dlg.GetSafeHwnd()) && dlg.IsWindowVisible();
                  Select(dlg, RowNamed(dlg, L"SLOW", L"Equity"));
                  Click(dlg, ID_SWIPE_SET_OPTIONS_DEFAULT); // not an options row: nothing
                  Click(dlg, ID_SWIPE_SET_EQUITY_DEFAULT);
                  Select(dlg, RowNamed(dlg, L"FAST", L"Options"));
                  Click(dlg, ID_SWIPE_SET_OPTIONS_DEFAULT);
                  rows = Rows(dlg);
                  Click(dlg, IDOK);
              }),
              IDOK);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{kNoEquity});
    // The options default is now FAST, but the equity FAST has no mark. Matching by name alone
    // applies to the marks made on opening, whereas the set commands mark a row of their own
    // instrument.
    EXPECT_EQ(ByName(rows), (std::vector<std::string>{"|FAST|Equity|ARCA", "*|FAST|Options|CBOE", "*|SLOW|Equity|NSDQ"}));
    EXPECT_EQ(Narrow(dlg.m_strDefEquity), "SLOW");
    EXPECT_EQ(Narrow(dlg.m_strDefOptions), "FAST");
}

TEST_F(SwipeListDlgTest, DeletingTheMarkedRowClearsItsDefaultAndDeleteAllLeavesBothDefaults)
{
    Put(Settings().SwipeLists, {{"FAST", "ARCA"}, {"SLOW", "NSDQ"}, {"OPT_^", "CBOE"}});
    {
        CSwipeListDlg dlg(Settings());
        dlg.m_strDefEquity = L"FAST";
        dlg.m_strDefOptions = L"OPT";
        qel::gui::QueueMessageBoxAnswer(IDNO); // the equity question after the delete
        RunModal(dlg, [&] {
            Select(dlg, RowNamed(dlg, L"FAST", L"Equity"));
            // The Delete key on the list deletes as the button does.
            NMLVKEYDOWN key{};
            key.hdr = {dlg.m_list.GetSafeHwnd(), IDC_SWIPE_LIST, static_cast<UINT>(LVN_KEYDOWN)};
            key.wVKey = VK_DELETE;
            dlg.SendMessage(WM_NOTIFY, IDC_SWIPE_LIST, reinterpret_cast<LPARAM>(&key));
            // The default is cleared by the deletion itself, before OK, and the one of the other
            // instrument stays.
            EXPECT_EQ(Narrow(dlg.m_strDefEquity), "");
            EXPECT_EQ(Narrow(dlg.m_strDefOptions), "OPT");
            Click(dlg, IDOK);
        });
        // SLOW is now the one equity list, but an options list stands beside it, and the question
        // is still asked. Compare the test with a single list in all, where that list is taken
        // silently.
        EXPECT_EQ(TakeBoxes(), std::vector<std::string>{kNoEquity});
        EXPECT_EQ(Read(Settings().SwipeLists), (Lists{{"SLOW", "NSDQ"}, {"OPT_^", "CBOE"}}));
    }
    // Opens on what the first dialog stored, SLOW and the options OPT, which is why two rows are
    // expected after the No.
    CSwipeListDlg dlg(Settings());
    dlg.m_strDefEquity = L"SLOW";
    dlg.m_strDefOptions = L"OPT";
    qel::gui::QueueMessageBoxAnswer(IDNO);  // Delete All? No
    qel::gui::QueueMessageBoxAnswer(IDYES); // Delete All? Yes
    std::size_t afterNo = 0;
    RunModal(dlg, [&] {
        Click(dlg, IDC_SWIPE_DELETE_ALL);
        afterNo = Rows(dlg).size();
        Click(dlg, IDC_SWIPE_DELETE_ALL);
        Click(dlg, IDOK);
    });
    EXPECT_EQ(afterNo, 2u);
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{kDeleteAll, kDeleteAll})) << "no list: no default questions";
    EXPECT_TRUE(Read(Settings().SwipeLists).empty());
    // Unlike deleting a marked row, Delete All leaves the default names in place, although no list
    // of that name is left.
    EXPECT_EQ(Narrow(dlg.m_strDefEquity), "SLOW");
    EXPECT_EQ(Narrow(dlg.m_strDefOptions), "OPT");
}

TEST_F(SwipeListDlgTest, AddAndEditGoThroughTheEditorAndEditChangesOnlyTheDestinations)
{
    Put(Settings().SwipeLists, {{"FAST", "ARCA"}, {"OPT_^", "CBOE"}});
    CSwipeListDlg dlg(Settings());
    dlg.m_strDefEquity = L"FAST";
    dlg.m_strDefOptions = L"OPT";
    Answer(dlg);
    // The first answer goes to Add, the second to the edit started by the double click. The second
    // also tries a new name, which must not reach the row or the key: OPT keeps both and gets
    // ISE,PHLX.
    answers = {List(L"BETA", L"Equity", {L"NSDQ", L"BATS"}), List(L"RENAMED", L"Options", {L"ISE", L"PHLX"})};
    std::vector<std::string> rows;
    RunModal(dlg, [&] {
        Click(dlg, IDC_SWIPE_ADD);
        Select(dlg, RowNamed(dlg, L"OPT", L"Options"));
        dlg.SendMessage(WM_NOTIFY, IDC_SWIPE_LIST, [&] {
            // Static because the inner function returns the address of the structure and has
            // already ended when SendMessage uses it.
            static NMITEMACTIVATE dbl{};
            dbl.hdr = {dlg.m_list.GetSafeHwnd(), IDC_SWIPE_LIST, static_cast<UINT>(NM_DBLCLK)};
            return reinterpret_cast<LPARAM>(&dbl);
        }());
        // A list exists by name and instrument together, so an options BETA could still be added.
        EXPECT_TRUE(dlg.ListExists(L"BETA", L"Equity"));
        EXPECT_FALSE(dlg.ListExists(L"BETA", L"Options"));
        rows = Rows(dlg);
        Click(dlg, IDC_SWIPE_ADD); // the editor cancels
        Click(dlg, IDOK);
    });
    // Add, edit and the cancelled Add: the editor records a call before it looks for an answer.
    ASSERT_EQ(given.size(), 3u);
    EXPECT_TRUE(given[0].add);
    EXPECT_FALSE(given[1].add);
    EXPECT_EQ(Narrow(given[1].name), "OPT");
    EXPECT_EQ(Narrow(given[1].inst), "Options");
    // Still the old destination, since the copy was made before the answer replaced it.
    EXPECT_EQ(given[1].dests, std::vector<CString>{L"CBOE"});
    // Compared without ByName, as the three names differ. BETA was added last but stands first, so
    // a new row goes to its sorted place.
    EXPECT_EQ(rows, (std::vector<std::string>{"|BETA|Equity|NSDQ,BATS", "*|FAST|Equity|ARCA", "*|OPT|Options|ISE,PHLX"}));
    EXPECT_EQ(Read(Settings().SwipeLists), (Lists{{"BETA", "NSDQ,BATS"}, {"FAST", "ARCA"}, {"OPT_^", "ISE,PHLX"}}));
}

TEST_F(SwipeListDlgTest, TheContextMenuGraysWhatCannotRunAndSetsTheDefault)
{
    Put(Settings().SwipeLists, {{"FAST", "ARCA"}, {"OPT_^", "CBOE"}});
    CSwipeListDlg dlg(Settings());
    qel::gui::PopupMenuRecord none, onOptions;
    RunModal(dlg, [&] {
        // Nothing is selected yet and no entry is chosen; this records the states of the freshly
        // opened dialog.
        none = RightClick(dlg, 0);
        Select(dlg, RowNamed(dlg, L"OPT", L"Options"));
        onOptions = RightClick(dlg, ID_SWIPE_SET_OPTIONS_DEFAULT);
        Select(dlg, RowNamed(dlg, L"FAST", L"Equity"));
        RightClick(dlg, ID_SWIPE_SET_OPTIONS_DEFAULT); // grayed: no choice
        RightClick(dlg, ID_SWIPE_SET_EQUITY_DEFAULT);
        Click(dlg, IDOK);
    });
    const auto states = [](const qel::gui::PopupMenuRecord& menu) {
        std::vector<std::string> out;
        for (const auto& item : menu.items)
            out.push_back(Narrow(item.text) + ((item.state & MF_GRAYED) ? " (gray)" : ""));
        return out;
    };
    // Add and Delete All need no selection, the other commands do. The entry with an empty text
    // parts the list commands from the two defaults.
    EXPECT_EQ(states(none), (std::vector<std::string>{"Add...", "Edit... (gray)", "Delete (gray)", "Delete All", "",
                                                      "Set as Equity Default (gray)", "Set as Options Default (gray)"}));
    // On an options row just the options default can be set. The later try to set it from the
    // equity FAST therefore changes nothing, and OPT is still the default at the end.
    EXPECT_EQ(states(onOptions), (std::vector<std::string>{"Add...", "Edit...", "Delete", "Delete All", "",
                                                           "Set as Equity Default (gray)", "Set as Options Default"}));
    EXPECT_EQ(Narrow(dlg.m_strDefEquity), "FAST");
    EXPECT_EQ(Narrow(dlg.m_strDefOptions), "OPT");
    // Both defaults were chosen through the menu before OK, so neither question comes up.
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(SwipeListDlgTest, MultiDestinationListsKeepTheirNamesInBracketsWithoutDefaults)
{
    // Here the map tells the instrument, so the options key is "[OPT]" without a "_^" suffix. The
    // swipe list is there to show that this mode leaves SwipeLists alone.
    Put(Settings().MultiLists, {{"[A]", "ARCA"}, {"[C]", "NSDQ"}});
    Put(Settings().OptMultiLists, {{"[OPT]", "CBOE"}});
    Put(Settings().SwipeLists, {{"FAST", "ARCA"}});
    CSwipeListDlg dlg(Settings());
    // Set before the dialog opens, since the caption, the columns and the rows all depend on it.
    dlg.m_bMulti = true;
    Answer(dlg);
    // One name comes with brackets and one without: "[B]" is kept as it is, and "X" becomes "[X]"
    // in the row and in the key.
    answers = {List(L"[B]", L"Equity", {L"EDGX"}), List(L"X", L"Options", {L"ISE"})};
    std::vector<std::string> rows;
    qel::gui::PopupMenuRecord menu;
    CString caption;
    RunModal(dlg, [&] {
        Click(dlg, IDC_SWIPE_ADD);
        Click(dlg, IDC_SWIPE_ADD);
        dlg.GetWindowText(caption);
        EXPECT_EQ(dlg.m_list.GetColumnWidth(0), 0);
        // Found by the bare name, although the list is kept as "[X]".
        EXPECT_TRUE(dlg.ListExists(L"X", L"Options"));
        Select(dlg, 0);
        menu = RightClick(dlg, 0);
        rows = Rows(dlg);
        dlg.ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dlg.GetSafeHwnd(), GalleryPath(L"multi-destination-lists.png")));
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(dlg.GetSafeHwnd()), 0) << "the display shows it as drawn";
        }
        Click(dlg, IDOK);
    });
    EXPECT_EQ(Narrow(caption), "Multi Destination Lists");
    EXPECT_EQ(rows, (std::vector<std::string>{"|[A]|Equity|ARCA", "|[B]|Equity|EDGX", "|[C]|Equity|NSDQ",
                                              "|[OPT]|Options|CBOE", "|[X]|Options|ISE"}));
    std::vector<std::string> items;
    for (const auto& item : menu.items)
        items.push_back(Narrow(item.text));
    // No entries for defaults in this mode, and no empty entry before them either.
    EXPECT_EQ(items, (std::vector<std::string>{"Add...", "Edit...", "Delete", "Delete All"}));
    EXPECT_EQ(Read(Settings().MultiLists), (Lists{{"[A]", "ARCA"}, {"[B]", "EDGX"}, {"[C]", "NSDQ"}}));
    EXPECT_EQ(Read(Settings().OptMultiLists), (Lists{{"[OPT]", "CBOE"}, {"[X]", "ISE"}}));
    EXPECT_EQ(Read(Settings().SwipeLists), (Lists{{"FAST", "ARCA"}}));
    // Both default names are empty, but OK does not ask about them here.
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(SwipeListDlgTest, CancelLeavesTheListsAndDefaultsAsTheyWere)
{
    Put(Settings().SwipeLists, {{"FAST", "ARCA"}, {"OPT_^", "CBOE"}});
    Put(Settings().MultiLists, {{"[M]", "NSDQ"}});
    // Both modes run on the same settings, so the second pass also relies on the first having
    // changed nothing.
    for (const bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "multi-destination" : "smart swipe");
        CSwipeListDlg dlg(Settings());
        dlg.m_bMulti = multi;
        dlg.m_strDefEquity = multi ? L"" : L"FAST";
        Answer(dlg);
        answers = {List(L"NEW", L"Equity", {L"EDGX"})};
        // Answers the Delete All question. The dialog's list has been added to and then emptied
        // when Cancel comes, so nothing of its own state may have reached the settings before OK.
        qel::gui::QueueMessageBoxAnswer(IDYES);
        EXPECT_EQ(RunModal(dlg, [&] {
                      Click(dlg, IDC_SWIPE_ADD);
                      if (!multi) {
                          Select(dlg, RowNamed(dlg, L"NEW", L"Equity"));
                          Click(dlg, ID_SWIPE_SET_EQUITY_DEFAULT);
                          dlg.ShowWindow(SW_SHOW);
                          qel::gui::PumpPending();
                          EXPECT_TRUE(qel::gui::GrabWindowToPng(dlg.GetSafeHwnd(), GalleryPath(L"swipe-lists.png")));
                          if (qel::gui::OnRealDisplay()) {
                              EXPECT_EQ(qel::gui::WaitUntilScreenShows(dlg.GetSafeHwnd()), 0) << "the display shows it as drawn";
                          }
                      }
                      Click(dlg, IDC_SWIPE_DELETE_ALL);
                      Click(dlg, IDCANCEL);
                  }),
                  IDCANCEL);
        // Both maps are checked in either mode, which would also reveal a write to the map of the
        // other mode.
        EXPECT_EQ(Read(Settings().SwipeLists), (Lists{{"FAST", "ARCA"}, {"OPT_^", "CBOE"}}));
        EXPECT_EQ(Read(Settings().MultiLists), (Lists{{"[M]", "NSDQ"}}));
    }
    std::cout << "swipe lists: " << Narrow(GalleryPath(L"swipe-lists.png")) << '\n';
}
