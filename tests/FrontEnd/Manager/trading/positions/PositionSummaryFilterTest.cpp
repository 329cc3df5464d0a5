// The position summary's filter in its window: the rows the conditions
// leave listed, Add/Replace Filter on a cell, the header commands through
// the value-list dialog, the back-office right, the start-up filter and
// Details.
#include "PositionSummaryFixture.h"

#include "FrontEnd/Manager/framework/FilterColSymDlg.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/Resource.h"

#include <fstream>
#include <iterator>
#include <set>

namespace {

using pstest::ConditionDialogInput;
using pstest::PositionSummaryTest;
using pstest::RunConditionDialog;

// Collects the symbols as a set, so the order of the rows doesn't matter and two rows of one
// symbol count once. Where the number of rows matters, the tests check GetItemCount as well.
std::set<CString> ListedSymbols(CPositionSummaryView& view)
{
    std::set<CString> out;
    // Goes through the visible list and not the positions, so a row the filter hides is missing
    // here. Rows without an Item are passed over.
    for (int i = 0; i < view.GetListCtrl().GetItemCount(); ++i)
        if (const CPosRow* row = view.RowAt(i); row != nullptr && row->Item != nullptr)
            out.insert(CString(row->Item->Sym));
    return out;
}

// Drives the filter through the state that a mouse click would leave in the view, so no test needs
// a real cursor or popup menu. Header positions and condition keys differ by one here: position 1
// is Sym with key 0, position 2 is Acct with key 1, position 5 is Pos with key 4.
class PositionFilterTest : public PositionSummaryTest {
protected:
    // The accounts and positions must exist before Open. The three rows are chosen so that
    // conditions tell them apart: A1 holds IBM 100 and MSFT -50, A2 in group G2 holds AAPL 200.
    CPositionSummaryView& OpenWithPositions()
    {
        Account("A1");
        Account("A2", "G2");
        Position("A1", "IBM", 100);
        Position("A2", "AAPL", 200);
        Position("A1", "MSFT", -50);
        CPositionSummaryFrame* frame = Open();
        // EXPECT and not ASSERT, because an ASSERT returns without a value and can't be used in a
        // function that returns a reference.
        EXPECT_NE(frame, nullptr);
        return ViewOf(frame);
    }
    // Fills in CellClick as the click on a cell would, and the filter command then reads it. The
    // position picks the column whose value becomes the condition.
    static void RightClickCell(CPositionSummaryView& view, const char* sym, const char* acct, int position)
    {
        const CPosRowKey key = CPosRowKey::ForPosition(CString(sym), CString(acct), 'E');
        view.CellClick.row = key;
        // A row that can't be found gives the list index -1.
        view.CellClick.item = view.FindRow(key) != nullptr ? view.FindRow(key)->ListIndex : -1;
        view.CellClick.position = position;
    }
    static void RightClickHeader(CPositionSummaryView& view, int position)
    {
        CRect item;
        view.m_header.GetItemRect(position, &item);
        // Two pixels inside the item's top left corner, so that the point falls in this column and
        // not on the border with its neighbour.
        view.HeaderClick = CPoint(item.left + 2, item.top + 2);
    }
};

TEST_F(PositionFilterTest, AddReplaceOnACellFiltersByItsValue)
{
    CPositionSummaryView& view = OpenWithPositions();
    ASSERT_EQ(view.GetListCtrl().GetItemCount(), 3);

    // Pos 100: a number condition Pos = 100.
    RightClickCell(view, "IBM", "A1", 5);
    view.OnAddReplaceFilter();
    const CFilterItem* pos = view.Filter.GetCondition(4);
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->Kind, CFilterItem::KindNumber);
    EXPECT_EQ(pos->Operator, CFilterItem::OpEqual);
    EXPECT_EQ(pos->Number, 100);
    EXPECT_EQ(ListedSymbols(view), std::set<CString>{_T("IBM")});
    EXPECT_TRUE(view.m_header.GetFiltered(5));
    // The header shows the condition behind the column's name, and the plain name comes back when
    // the condition goes, as the Acct check at the end of this test shows.
    EXPECT_EQ(view.m_header.GetItemText(5), _T("Pos (= 100)"));
    EXPECT_TRUE(view.Filter.IsModified());

    // Acct A2 replaces nothing but adds a one-value list: no row is both.
    view.Filter.ClearConditions();
    RightClickCell(view, "AAPL", "A2", 2);
    view.OnAddReplaceFilter();
    const CFilterItem* acct = view.Filter.GetCondition(1);
    ASSERT_NE(acct, nullptr);
    EXPECT_EQ(acct->Kind, CFilterItem::KindList);
    EXPECT_EQ(acct->Values.size(), 1u);
    EXPECT_TRUE(acct->HasListValue(_T("A2")));
    // Pos = 100 had to be cleared first: AAPL holds 200 and would have failed it, leaving the list
    // empty.
    EXPECT_EQ(ListedSymbols(view), std::set<CString>{_T("AAPL")});

    // An empty cell (Last without a quote) does nothing.
    RightClickCell(view, "IBM", "A1", 13);
    view.OnAddReplaceFilter();
    // Position 13 is key 12. An empty value must not turn into a condition, which would otherwise
    // hide rows by a blank.
    EXPECT_EQ(view.Filter.GetCondition(12), nullptr);

    // Remove All brings every row back (nothing asked: no file, and the
    // question is answered No).
    qel::gui::QueueMessageBoxAnswer(IDNO);
    // SendMessage returns only when the command is done, including the question it asks. That is
    // why the answer has to be queued before it.
    view.SendMessage(WM_COMMAND, ID_FILTER_REMOVE_ALL);
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 3);
    EXPECT_EQ(view.m_header.GetItemText(2), _T("Acct"));
}

TEST_F(PositionFilterTest, TheHeaderCommandEditsSymInTheValueListDialog)
{
    CPositionSummaryView& view = OpenWithPositions();
    int runs = 0;
    // Takes the place of the modal loop: it gets the dialog, edits its working item as a user
    // would and returns the button. Without a runner that answers, the command would wait for
    // input.
    view.DialogRunner = [&](CDialog& dialog) -> INT_PTR {
        auto* symbols = dynamic_cast<CFilterColSymDlg*>(&dialog);
        // Any other dialog is cancelled and not counted, so a wrong dialog shows up as runs
        // staying 0.
        if (symbols == nullptr)
            return IDCANCEL;
        ++runs;
        EXPECT_EQ(symbols->m_mode, CFilterItem::KindList);
        symbols->m_item.Kind = CFilterItem::KindList;
        symbols->m_item.AddListValue(_T("IBM"));
        symbols->m_item.AddListValue(_T("MSFT"));
        return IDOK;
    };
    RightClickHeader(view, 1);
    EXPECT_EQ(view.GetClickedColumnKey(), 0);
    view.SendMessage(WM_COMMAND, ID_FILTER_ADD_EDIT);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ListedSymbols(view), (std::set<CString>{_T("IBM"), _T("MSFT")}));
    // Two values are shortened to dots. A list with one value shows the value itself, as in "Sym
    // (IBM)".
    EXPECT_EQ(view.m_header.GetItemText(1), _T("Sym (...)"));

    // The filler and no point take no condition.
    RightClickHeader(view, CPositionSummaryView::FillerPosition);
    EXPECT_EQ(view.GetClickedColumnKey(), -1);
    view.HeaderClick = CPoint(-1, -1);
    EXPECT_EQ(view.GetClickedColumnKey(), -1);

    // Other columns go to the view's condition editor.
    std::vector<FilterEditRequest> asked;
    // The editor gets the request and a working item to fill in; returning true accepts the item
    // as the column's condition.
    view.ConditionEditor = [&](const FilterEditRequest& request, CFilterItem& working) {
        asked.push_back(request);
        working.Kind = CFilterItem::KindNumber;
        working.Operator = CFilterItem::OpLess;
        working.Number = 0;
        return true;
    };
    RightClickHeader(view, 5);
    view.SendMessage(WM_COMMAND, ID_FILTER_ADD_EDIT);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Editor, FilterEditor::FilterColumn);
    // Conditions on different columns must all hold. The Sym list still lets only IBM and MSFT
    // through, and of their 100 and -50 only -50 is below 0.
    EXPECT_EQ(ListedSymbols(view), std::set<CString>{_T("MSFT")});
    // Removes the condition of the clicked column alone. HeaderClick still points at Pos, so the
    // Sym list stays and AAPL remains hidden.
    view.SendMessage(WM_COMMAND, ID_FILTER_REMOVE);
    EXPECT_EQ(ListedSymbols(view), (std::set<CString>{_T("IBM"), _T("MSFT")}));
}

TEST_F(PositionFilterTest, TheHeaderCommandEditsOtherColumnsInTheConditionDialog)
{
    CPositionSummaryView& view = OpenWithPositions();
    std::vector<CString> titles;
    // The first two texts are the operator and its operand, the third is the list value to tick.
    ConditionDialogInput input{_T(">"), _T("0"), CString()};
    // The input is captured by reference, so assigning to it later changes what the next dialog
    // run enters. The titles gather one entry per run, which makes their count the number of
    // dialogs shown.
    view.DialogRunner = [&](CDialog& dialog) { return RunConditionDialog(dialog, &view, input, titles); };

    // Pos > 0: the short MSFT row goes.
    RightClickHeader(view, 5);
    view.SendMessage(WM_COMMAND, ID_FILTER_ADD_EDIT);
    ASSERT_EQ(titles.size(), 1u) << "the dialog is shown";
    EXPECT_EQ(titles[0], _T("Pos"));
    const CFilterItem* pos = view.Filter.GetCondition(4);
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->Kind, CFilterItem::KindNumber);
    EXPECT_EQ(pos->Operator, CFilterItem::OpGreater);
    EXPECT_EQ(ListedSymbols(view), (std::set<CString>{_T("IBM"), _T("AAPL")}));
    EXPECT_EQ(view.m_header.GetItemText(5), _T("Pos (> 0)"));

    // Acct offers the accounts; ticking A1 leaves IBM.
    input = ConditionDialogInput{CString(), CString(), _T("A1"), "position-filter-dialog.png"};
    RightClickHeader(view, 2);
    view.SendMessage(WM_COMMAND, ID_FILTER_ADD_EDIT);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[1], _T("Acct"));
    const CFilterItem* acct = view.Filter.GetCondition(1);
    ASSERT_NE(acct, nullptr);
    EXPECT_EQ(acct->Kind, CFilterItem::KindList);
    EXPECT_TRUE(acct->HasListValue(_T("A1")));
    // A1 alone would leave IBM and MSFT; Pos > 0 is still set and drops MSFT with its -50.
    EXPECT_EQ(ListedSymbols(view), std::set<CString>{_T("IBM")});

    // Editing Pos again: the dialog opens on the condition and its title
    // carries it; >= -50 lets A1's short MSFT back in.
    input = ConditionDialogInput{_T(">="), _T("-50"), CString()};
    RightClickHeader(view, 5);
    view.SendMessage(WM_COMMAND, ID_FILTER_ADD_EDIT);
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_EQ(titles[2], _T("Pos (> 0)"));
    // The condition is fetched anew and not read through the earlier pointer, since an edit may
    // put another item in its place.
    EXPECT_EQ(view.Filter.GetCondition(4)->Operator, CFilterItem::OpGreaterEqual);
    EXPECT_EQ(view.Filter.GetCondition(4)->Number, -50);
    // MSFT sits exactly on the bound, so this also tells >= from >. AAPL's 200 passes too, but its
    // account A2 isn't ticked.
    EXPECT_EQ(ListedSymbols(view), (std::set<CString>{_T("IBM"), _T("MSFT")}));
}

// Under a language module the condition dialog shows the module's texts,
// and the English one of an id the module lacks; the value-list dialog of
// Sym keeps its own texts.
TEST_F(PositionFilterTest, TheDialogsTextsComeFromTheLanguageModule)
{
    CPositionSummaryView& view = OpenWithPositions();
    // Kept so that the handle can be put back afterwards. The resource handle outlives this test,
    // and later ones would otherwise find the Portuguese texts.
    const HINSTANCE english = AfxGetResourceHandle();
    const HINSTANCE portuguese = LoadLibrary(L"Verbis_POR");
    ASSERT_NE(portuguese, nullptr);
    const auto text = [](CWnd& control) {
        CString shown;
        control.GetWindowText(shown);
        return qel::WideToUtf8(shown);
    };
    std::vector<std::string> shown;
    // Creates the dialogs modeless to read their texts while they exist, then returns IDCANCEL, so
    // no column gets a condition and each run starts from the same rows.
    view.DialogRunner = [&](CDialog& opened) -> INT_PTR {
        if (auto* dialog = dynamic_cast<CFilterColumnDlg*>(&opened)) {
            if (!dialog->Create(CTmFilterColumnDlg::IDD, &view))
                return IDCANCEL;
            dialog->ShowWindow(SW_SHOWNOACTIVATE);
            shown.push_back(text(*dialog));
            shown.push_back(text(dialog->m_group));
            // The help text is recorded only when it is on show. For Acct it is hidden in list
            // mode and appears after the switch to text mode.
            if (dialog->m_help.IsWindowVisible())
                shown.push_back(text(dialog->m_help));
            // List mode is open to Acct but not to Pos. OK is pressed once with nothing ticked and
            // once with no text typed; each press brings up a message box and leaves the dialog
            // open, so the steps can go on.
            if (dialog->m_listMode.IsWindowEnabled()) {
                qel::gui::QueueMessageBoxAnswer(IDOK);
                dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                dialog->m_textMode.SendMessage(BM_CLICK);
                shown.push_back(text(dialog->m_group));
                shown.push_back(text(dialog->m_help));
                qel::gui::QueueMessageBoxAnswer(IDOK);
                dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            }
            // A dialog opened with Create must be destroyed by hand, as no modal loop ends it.
            dialog->DestroyWindow();
        } else if (auto* symbols = dynamic_cast<CFilterColSymDlg*>(&opened)) {
            if (!symbols->Create(CFilterColSymDlg::IDD, &view))
                return IDCANCEL;
            shown.push_back(text(*symbols));
            shown.push_back(text(symbols->m_group));
            symbols->DestroyWindow();
        }
        return IDCANCEL;
    };
    AfxSetResourceHandle(portuguese);
    // The order fixes the order of the recorded texts: three from Pos, four from Acct, two from
    // Sym. No ASSERT stands between the two handle changes, so the English one is always restored.
    for (int position : {5, 2, 1}) {
        RightClickHeader(view, position);
        view.SendMessage(WM_COMMAND, ID_FILTER_ADD_EDIT);
    }
    AfxSetResourceHandle(english);
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Adicionar/Editar Filtro - Pos", "Condicao para filtrar",
                         "Informe a condicao pela qual filtrar os dados desta coluna.",
                         "Adicionar/Editar Filtro - Acct", "Itens para filtrar", "Texto para filtrar",
                         "The filter is case-insensitive.\n\nYou may use an asterisk (*) at the end of the filter as a "
                         "wildcard.",
                         "Add/Edit Filter - Sym", "Items to filter by"}));
    std::vector<std::string> boxes;
    for (const auto& record : qel::gui::TakeMessageBoxRecords())
        boxes.push_back(qel::WideToUtf8(record.caption) + "|" + qel::WideToUtf8(record.text));
    // Both boxes come from Acct's two refused OKs, the list one first.
    EXPECT_EQ(boxes, (std::vector<std::string>{"Filtrar Coluna|Selecione um ou mais itens da lista para filtrar.",
                                               "Filtrar Coluna|Informe o texto do filtro."}));
}

TEST_F(PositionFilterTest, GroupConditionsNeedTheBackOfficeRight)
{
    CPositionSummaryView& view = OpenWithPositions();
    auto group = std::make_unique<CFilterItem>();
    group->Kind = CFilterItem::KindList;
    group->AddListValue(_T("G1"));
    // The filter takes ownership of the item. Key 14 is set directly here, without a header click
    // or dialog.
    view.Filter.SetCondition(14, std::move(group));
    Global.StationCfg.Features = 0;
    view.RebuildRows();
    // Without the right the condition isn't ignored: it matches no row, so the list is empty and
    // not complete.
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 0);
    Global.StationCfg.Features = 1u << 24;
    view.RebuildRows();
    // The same condition now works, with only Features changed. A1 is in G1 and holds IBM and
    // MSFT; AAPL belongs to A2 in G2.
    EXPECT_EQ(ListedSymbols(view), (std::set<CString>{_T("IBM"), _T("MSFT")}));
}

TEST_F(PositionFilterTest, FilterFilesSaveLoadAndToggleThroughTheWindowsCommands)
{
    CPositionSummaryView& view = OpenWithPositions();
    const auto title = [&] {
        CString text;
        view.m_frame->GetWindowText(text);
        return text;
    };
    // Empties the records left from before, so that the counts below cover only this test's
    // commands.
    qel::gui::TakeMessageBoxRecords();
    qel::gui::TakeFileDialogRecords();

    // A2's account cell, saved through Save Filters (no file yet: Save As).
    RightClickCell(view, "AAPL", "A2", 2);
    view.OnAddReplaceFilter();
    const CString saved((m_folder / "a2.ftr").c_str());
    qel::gui::QueueFileDialogAnswer({true, {saved}});
    view.SendMessage(WM_COMMAND, ID_FILTER_SAVE);
    const auto files = qel::gui::TakeFileDialogRecords();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_FALSE(files[0].open);
    // Compares the last three characters, so the extension passes with or without a leading dot.
    EXPECT_EQ(files[0].defaultExtension.Right(3), _T("ftr"));
    {
        std::ifstream in(m_folder / "a2.ftr", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The length is given because the text holds zero bytes, at which a plain C string would
        // end. It is 2 bytes of byte order mark plus 4 characters of 2 bytes each, 10 in all.
        const std::string marker("\xFF\xFE*\0*\0*\0C\0", 10);
        EXPECT_EQ(bytes.substr(0, marker.size()), marker) << "UTF-16 with the converted line first";
    }
    EXPECT_NE(title().Find(_T("TR7 - [a2.ftr] ")), -1) << title().Std();
    // Saving clears the modified state, and the silent Remove All below depends on that.
    EXPECT_FALSE(view.Filter.IsModified());

    // Remove All asks nothing for a saved filter. A saved file is not the
    // last loaded one: the toggle has nothing to load yet.
    view.SendMessage(WM_COMMAND, ID_FILTER_REMOVE_ALL);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 3);
    EXPECT_EQ(title().Find(_T("[a2.ftr]")), -1) << title().Std();
    view.SendMessage(WM_COMMAND, ID_FILTER_TOGGLE);
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 3);

    // Loaded, removed, then the toggle loads it again and removes it again.
    qel::gui::QueueFileDialogAnswer({true, {saved}});
    view.SendMessage(WM_COMMAND, ID_FILTER_LOAD);
    EXPECT_EQ(ListedSymbols(view), std::set<CString>{_T("AAPL")});
    view.SendMessage(WM_COMMAND, ID_FILTER_REMOVE_ALL);
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 3);
    // No file dialog answer is queued for the toggle: it takes the file of the last Load, which
    // Remove All has not forgotten.
    view.SendMessage(WM_COMMAND, ID_FILTER_TOGGLE);
    EXPECT_EQ(ListedSymbols(view), std::set<CString>{_T("AAPL")});
    EXPECT_EQ(view.m_header.GetItemText(2), _T("Acct (A2)"));
    view.SendMessage(WM_COMMAND, ID_FILTER_TOGGLE);
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 3);
    EXPECT_EQ(view.m_header.GetItemText(2), _T("Acct"));

    // Changed conditions without a file: Load asks to save them first, and
    // Cancel keeps everything without a file dialog.
    qel::gui::TakeFileDialogRecords();
    RightClickCell(view, "IBM", "A1", 1);
    view.OnAddReplaceFilter();
    qel::gui::QueueMessageBoxAnswer(IDCANCEL);
    view.SendMessage(WM_COMMAND, ID_FILTER_LOAD);
    auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, _T("Do you want to save the current filters?"));
    EXPECT_TRUE(qel::gui::TakeFileDialogRecords().empty());
    // The cancelled Load leaves the Sym condition from the clicked cell in force.
    EXPECT_EQ(ListedSymbols(view), std::set<CString>{_T("IBM")});

    // An older file numbers list positions: its column 1 is Sym.
    {
        // Lacks the converted line at the top, so the leading 1 is read as a list position and
        // becomes key 0. In a converted file the same column is written as 0.
        const std::string text = "~1,3,1,0,0, , , \r\nMSFT\r\n";
        std::string bytes("\xFF\xFE", 2);
        // A zero byte after each character gives UTF-16LE, which holds for plain ASCII text like
        // this.
        for (char c : text) {
            bytes += c;
            bytes += '\0';
        }
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the Load command reads it.
        std::ofstream(m_folder / "old.ftr", std::ios::binary) << bytes;
    }
    qel::gui::QueueMessageBoxAnswer(IDNO);
    qel::gui::QueueFileDialogAnswer({true, {CString((m_folder / "old.ftr").c_str())}});
    // The queued No drops the unsaved IBM condition, and the file's condition takes its place.
    view.SendMessage(WM_COMMAND, ID_FILTER_LOAD);
    ASSERT_NE(view.Filter.GetCondition(0), nullptr);
    // Had the 1 been taken as a key, the condition would have landed here, on Acct, and MSFT would
    // match no account.
    EXPECT_EQ(view.Filter.GetCondition(1), nullptr);
    EXPECT_EQ(ListedSymbols(view), std::set<CString>{_T("MSFT")});
    EXPECT_EQ(view.m_header.GetItemText(1), _T("Sym (MSFT)"));
    EXPECT_NE(title().Find(_T("TR7 - [old.ftr] ")), -1) << title().Std();
    // Unused answers would otherwise be left in the queue for the next test's dialogs.
    qel::gui::ClearMessageBoxAnswers();
    qel::gui::ClearFileDialogAnswers();
}

TEST_F(PositionFilterTest, TheStartUpFilterIsLoadedAndTheLastOneWrittenBack)
{
    const std::filesystem::path file = m_folder / "ibm.ftr";
    {
        // "***CONVERTED***", then Sym in the list IBM, in UTF-16LE.
        const std::string text = "***CONVERTED***\r\n~0,3,1,0,0, , , \r\nIBM\r\n";
        std::string bytes("\xFF\xFE", 2);
        for (char c : text) {
            bytes += c;
            bytes += '\0';
        }
        std::ofstream(file, std::ios::binary) << bytes;
    }
    const CString path(file.c_str());
    // Both settings must be written before the window opens, since the start-up filter is already
    // applied when OpenWithPositions returns.
    Write(_T("PositionSummary-0"), _T("RestoreFilter"), _T("1"));
    Write(_T("PositionSummary-0"), _T("StartupFilter"), path);
    CPositionSummaryView& view = OpenWithPositions();
    EXPECT_EQ(ListedSymbols(view), std::set<CString>{_T("IBM")});
    EXPECT_EQ(view.Filter.GetFilePath(), path);
    EXPECT_EQ(view.m_header.GetItemText(1), _T("Sym (IBM)"));
    CString title;
    view.m_frame->GetWindowText(title);
    EXPECT_NE(title.Find(_T("TR7 - [ibm.ftr] ")), -1) << CStringA(title).GetString();
    // Closing the window is what writes LastFilter. The view goes with its frame, so everything
    // read from it comes before this line.
    view.m_frame->DestroyWindow();
    qel::gui::PumpPending();
    EXPECT_EQ(Read(_T("PositionSummary-0"), _T("LastFilter")), path);
}

// Checks that leading blanks and tabs are dropped before a line is judged. Otherwise the indented
// "~" line would not be taken as a condition, and the values would keep their blanks and match no
// symbol.
TEST_F(PositionFilterTest, ALoadedFileSkipsTheWhiteSpaceThatStartsItsLines)
{
    CPositionSummaryView& view = OpenWithPositions();
    // Written by hand: an indented condition line and values, a line of
    // blanks among them, and indented lines after a tab-only line.
    WriteUtf16File(m_folder / "hand.ftr", "***CONVERTED***\r\n"
                                          "   ~0,3,1,0,0, , , \r\n"
                                          "\tIBM\r\n"
                                          "    \r\n"
                                          "  MSFT\r\n"
                                          "\t\r\n"
                                          " \r\n");
    qel::gui::QueueFileDialogAnswer({true, {CString((m_folder / "hand.ftr").c_str())}});
    view.SendMessage(WM_COMMAND, ID_FILTER_LOAD);
    const CFilterItem* sym = view.Filter.GetCondition(0);
    ASSERT_NE(sym, nullptr) << "the indented line is a condition";
    // Of the lines after the condition only IBM and MSFT count. The line of blanks between them
    // neither adds an empty value nor ends the list.
    EXPECT_EQ(sym->Values.size(), 2u) << "no blank value";
    EXPECT_TRUE(sym->HasListValue(_T("IBM")) && sym->HasListValue(_T("MSFT"))) << "values without their leading blanks";
    EXPECT_EQ(ListedSymbols(view), (std::set<CString>{_T("IBM"), _T("MSFT")}));
    EXPECT_EQ(view.m_header.GetItemText(1), _T("Sym (...)"));
    qel::gui::ClearFileDialogAnswers();
}

} // namespace
