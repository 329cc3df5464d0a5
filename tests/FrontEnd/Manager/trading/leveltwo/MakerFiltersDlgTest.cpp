// Maker filters: the filter files read and written (UTF-16, the action line,
// empty and long lines, names that would leave the Filters folder), the
// filters dialog's list and buttons, and the filter editor's add, edit,
// "<Default>" and checks.
#include "LevelTwoFixture.h"

#include "../MakerDialogsTestSupport.h"

#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"
#include "FrontEnd/Manager/trading/leveltwo/MakerFilterFile.h"
#include "FrontEnd/Manager/trading/leveltwo/MakerFiltersDlg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WindowTesting.h"

#include <fstream>
#include <functional>

namespace {

using dlgtest::Narrow;
using namespace makerdlg_test;

// This overload sits beside dlgtest::Narrow and calls it for each text, keeping the order, so that
// list contents can be compared with plain std::string literals.
std::vector<std::string> Narrow(const std::vector<CString>& texts)
{
    std::vector<std::string> out;
    for (const CString& text : texts)
        out.push_back(Narrow(text));
    return out;
}

// Each test sets up files or the window's own filter, then runs a dialog with a step that plays
// the user. RunFilters goes through the filters dialog and its nested editors, while RunEditor
// opens an editor directly.
class MakerFilters : public DialogFixture {
protected:
    void WriteBytes(const std::string& name, const std::string& bytes) const
    {
        // Binary mode keeps the UTF-16 bytes as given; text mode on Windows would put a CR before
        // each 0x0A byte. The temporary stream closes at the end of the statement, so the file is
        // complete when the next line reads it. The parent folder must exist, since a failed open
        // is not reported here.
        std::ofstream(Folder + "/" + name, std::ios::binary) << bytes;
    }
    void WriteFilter(const std::string& name, const std::wstring& text, bool mark = true) const
    {
        // The result is ignored because the folder already exists from the second filter on. The
        // relative path means that the current directory must be Folder, where WriteBytes puts the
        // file.
        CreateDirectory(_T("Filters"), nullptr);
        WriteBytes("Filters/" + name + ".ltf", Utf16(text, mark));
    }
    // Runs the filters dialog; `step` drives it and the editors it opens
    // run `editor` in turn.
    INT_PTR RunFilters(CMakerFiltersDlg& dialog, std::function<void(CMakerFiltersDlg&)> step)
    {
        // Editor is looked up when an editor opens, so a test may assign it any time before that.
        // Dialogs other than the editor run their ordinary DoModal and are not counted.
        Global->ModalDialogHook = [this](CDialog* opened) -> INT_PTR {
            auto* editor = dynamic_cast<CAddRemoveEcnsDlg*>(opened);
            if (editor == nullptr)
                return opened->DoModal();
            ++EditorRuns;
            return dlgtest::RunModal(*editor, [this, editor] { Editor(*editor); });
        };
        return dlgtest::RunModal(dialog, [&dialog, step] { step(dialog); });
    }
    // Runs an editor without the filters dialog around it. The hook plays no part here, so Editor
    // is not called and EditorRuns stays as it was.
    INT_PTR RunEditor(CAddRemoveEcnsDlg& dialog, std::function<void(CAddRemoveEcnsDlg&)> step)
    {
        return dlgtest::RunModal(dialog, [&dialog, step] { step(dialog); });
    }
    // The exact search keeps a longer name with the same start from matching. A text that is not
    // in the list gives -1, and SetCurSel(-1) clears the selection.
    static void Select(CListBox& list, LPCTSTR text) { list.SetCurSel(list.FindStringExact(-1, text)); }

    CLevelTwoView View;
    // By default an opened editor is cancelled at once, so a test that sets no step of its own
    // does not wait in a modal loop.
    std::function<void(CAddRemoveEcnsDlg&)> Editor = [](CAddRemoveEcnsDlg& d) { dlgtest::Click(d, IDCANCEL); };
    int EditorRuns = 0;
};

TEST_F(MakerFilters, FilterFilesReadAsTheirLinesSay)
{
    const std::wstring longMaker(80, L'X');
    struct Case {
        const char* what;
        std::wstring text;
        bool mark;
        // The action numbers are 0 for "<Show>", 1 for "<Hide>" and -1 where the file has no
        // action line.
        int action;
        std::vector<std::string> makers;
    };
    // In the first case "<Show>" gives 0 and the later "<Hide>" replaces it with 1, yet ARCA, read
    // between the two, stays a maker. The 80-character and 59-character lines stand on the two
    // sides of the length limit.
    const Case cases[] = {
        {"the last action line wins", L"<Show>\nARCA\n<Hide>\nNSDQ\n", true, 1, {"ARCA", "NSDQ"}},
        {"empty lines are skipped", L"<Show>\n\n\nARCA\n\n", true, 0, {"ARCA"}},
        {"CR LF line ends", L"<Hide>\r\nARCA\r\nEDGX\r\n", true, 1, {"ARCA", "EDGX"}},
        {"no action line", L"ARCA\nNSDQ", true, -1, {"ARCA", "NSDQ"}},
        {"UTF-16 without its mark", L"<Show>\nBATS\n", false, 0, {"BATS"}},
        {"a line over 59 characters is skipped", L"<Hide>\n" + longMaker + L"\nARCA\n", true, 1,
         {"ARCA"}},
        {"a line of 59 characters is a maker", L"<Show>\n" + std::wstring(59, L'Y') + L"\n", true, 0,
         {std::string(59, 'Y')}},
        {"blanks around a line", L"  <Hide> \n  ARCA  \n", true, 1, {"ARCA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case overwrites the same Case.ltf, and the filter below is new each turn, so no
        // maker or action carries over from the case before.
        WriteFilter("Case", c.text, c.mark);
        CMakerFilter filter;
        ASSERT_TRUE(ReadMakerFilter(_T("Case"), filter));
        EXPECT_EQ(filter.Action, c.action);
        EXPECT_EQ(Narrow(filter.Makers), c.makers);
    }
    CMakerFilter filter;
    // A failed read must also empty the filter it was given; otherwise a caller would go on with
    // the makers of the filter read before.
    filter.Makers.push_back(_T("stale"));
    EXPECT_FALSE(ReadMakerFilter(_T("Missing"), filter));
    EXPECT_TRUE(filter.Makers.empty());
}

TEST_F(MakerFilters, OnlyPlainNamesOpenOrWriteFiles)
{
    // The targets outside the folder and in its subfolder really exist, so a refused read comes
    // from the check of the name and not from a file that is missing.
    WriteBytes("Outside.ltf", Utf16(L"<Hide>\nARCA\n"));
    CreateDirectory(_T("Filters"), nullptr);
    CreateDirectory(_T("Filters/Sub"), nullptr);
    WriteBytes("Filters/Sub/In.ltf", Utf16(L"<Hide>\nARCA\n"));
    // Both separators, the drive colon, "..", a control character and the empty name are tried,
    // each of them for reading and for writing.
    for (LPCTSTR name : {_T("../Outside"), _T("..\\Outside"), _T("Sub/In"), _T("Sub\\In"), _T("c:Outside"), _T(".."),
                         _T("a\tb"), _T("")}) {
        SCOPED_TRACE(Narrow(name));
        CMakerFilter filter;
        EXPECT_FALSE(ReadMakerFilter(name, filter));
        // This write would put "<Show>" where Outside.ltf holds "<Hide>", so one that got through
        // would show in the comparison after the loop.
        EXPECT_FALSE(WriteMakerFilter(name, true, {_T("ARCA")}));
    }
    EXPECT_EQ(ReadFile("Outside.ltf"), Utf16(L"<Hide>\nARCA\n")) << "left whole";
}

TEST_F(MakerFilters, WritingMakesTheFolderAndReadsBack)
{
    // The folder must be absent at the start, or the write below would not prove that it creates
    // it.
    ASSERT_FALSE(FileExists("Filters"));
    // The second argument is true for "<Show>" and false for "<Hide>", the other way round from
    // the 0 and 1 of CMakerFilter's Action.
    ASSERT_TRUE(WriteMakerFilter(_T("Mine"), false, {_T("ARCA"), _T(""), _T("NSDQ")}));
    EXPECT_EQ(ReadFile("Filters/Mine.ltf"), Utf16(L"<Hide>\r\nARCA\r\nNSDQ\r\n")) << "no empty maker line";
    // The new text is shorter than the old one, so a write that did not truncate the file would
    // leave the NSDQ line behind.
    ASSERT_TRUE(WriteMakerFilter(_T("Mine"), true, {_T("EDGX")}));
    EXPECT_EQ(ReadFile("Filters/Mine.ltf"), Utf16(L"<Show>\r\nEDGX\r\n"));

    // The window's filter reads the same file.
    View.Filter = _T("Mine");
    View.SelectEcns = true;
    // FilterExcludes starts opposite to the file's "<Show>", so the false expected below can only
    // come from applying the file.
    View.FilterExcludes = true;
    View.ApplyMakerFilter();
    EXPECT_TRUE(View.SelectEcns);
    EXPECT_FALSE(View.FilterExcludes);
    // Lookup needs somewhere to put the value, but only the presence of the key matters.
    void* unused = nullptr;
    EXPECT_EQ(View.FilterEcns.GetCount(), 1);
    EXPECT_TRUE(View.FilterEcns.Lookup(_T("EDGX"), unused));
}

TEST_F(MakerFilters, TheListHoldsTheDefaultAndTheFilesAndEnablesByTheSelection)
{
    WriteFilter("Zeta", L"<Show>\nARCA\n");
    // "1" sorts before "<", so this file takes index 0 and pushes "<Default>" to index 1.
    WriteFilter("1st", L"<Show>\nARCA\n");
    WriteFilter("Upper", L"<Show>\n");
    // The upper-case extension and the folder named Dir.ltf below look like filters to a loose
    // directory search, but neither gives a file that can be opened as name plus ".ltf".
    std::rename((Folder + "/Filters/Upper.ltf").c_str(), (Folder + "/Filters/Upper.LTF").c_str());
    WriteBytes("Filters/notes.txt", "x");
    CreateDirectory(_T("Filters/Dir.ltf"), nullptr);
    CMakerFiltersDlg dialog(nullptr, &View);
    const INT_PTR result = RunFilters(dialog, [&](CMakerFiltersDlg& d) {
        EXPECT_EQ(Lines(d.FilterList), (std::vector<std::string>{"1st", "<Default>", "Zeta"}))
            << "a name that opens no file is not listed";
        // Nothing is selected when the dialog opens, so the three buttons that work on a selection
        // start disabled.
        EXPECT_FALSE(Enabled(d, IDC_L2MF_EDIT));
        EXPECT_FALSE(Enabled(d, IDC_L2MF_ACTIVATE));
        EXPECT_FALSE(Enabled(d, IDC_L2MF_DELETE));
        Select(d.FilterList, _T("<Default>"));
        EXPECT_TRUE(Enabled(d, IDC_L2MF_EDIT));
        EXPECT_TRUE(Enabled(d, IDC_L2MF_ACTIVATE));
        EXPECT_FALSE(Enabled(d, IDC_L2MF_DELETE)) << "the window's own filter stays";
        dlgtest::Click(d, IDC_L2MF_DELETE);
        EXPECT_EQ(d.FilterList.GetCount(), 3);
        // Index 0 now holds a real file, so Delete must go by the entry's name and not by its
        // position.
        Select(d.FilterList, _T("1st"));
        EXPECT_TRUE(Enabled(d, IDC_L2MF_DELETE)) << "sorted before <Default>, still a file";
        Select(d.FilterList, _T("Zeta"));
        // Activate ends the dialog with IDOK, so no Cancel is needed. The chosen name is read
        // after the dialog has ended and cannot depend on the list box still being there.
        dlgtest::Click(d, IDC_L2MF_ACTIVATE);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Narrow(dialog.GetChosenName()), "Zeta");
}

TEST_F(MakerFilters, DeleteRemovesTheFileAndEmptiesThePagesBox)
{
    WriteFilter("Mine", L"<Show>\nARCA\n");
    WriteFilter("Other", L"<Show>\nARCA\n");
    // A bare popup stands for the page that owns the dialog. Its one child carries the id under
    // which the dialog looks for the name of the page's filter.
    CWnd page;
    ASSERT_TRUE(page.CreateEx(0, AfxRegisterWndClass(0), L"page", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    CStatic box;
    ASSERT_TRUE(box.Create(_T("Mine"), WS_CHILD, CRect(0, 0, 80, 12), &page, CMakerFiltersDlg::PageFilterNameId));
    CMakerFiltersDlg dialog(&page, &View);
    RunFilters(dialog, [&](CMakerFiltersDlg& d) {
        Select(d.FilterList, _T("Other"));
        dlgtest::Click(d, IDC_L2MF_DELETE);
        EXPECT_EQ(Narrow(dlgtest::TextOf(page, CMakerFiltersDlg::PageFilterNameId)), "Mine") << "another name";
        Select(d.FilterList, _T("Mine"));
        // Press returns the message boxes the click brought up, so an empty list means that the
        // file is deleted without asking.
        EXPECT_EQ(Press(d, IDC_L2MF_DELETE), std::vector<std::string>{}) << "no question";
        EXPECT_EQ(Narrow(dlgtest::TextOf(page, CMakerFiltersDlg::PageFilterNameId)), "");
        EXPECT_EQ(Lines(d.FilterList), std::vector<std::string>{"<Default>"});
        dlgtest::Click(d, IDCANCEL);
    });
    EXPECT_FALSE(FileExists("Filters/Mine.ltf"));
    EXPECT_FALSE(FileExists("Filters/Other.ltf"));
    // Destroying the page also destroys its child box's window, while both C++ objects are still
    // alive.
    page.DestroyWindow();
}

TEST_F(MakerFilters, AddWritesANewFilterAfterItsChecks)
{
    WriteFilter("Mine", L"<Show>\nARCA\n");
    // The step must be in place before RunFilters below, because the click on Add runs the editor
    // inside that call.
    Editor = [&](CAddRemoveEcnsDlg& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(Narrow(caption), "Add Market Maker Filter");
        EXPECT_EQ(d.ActionBox.GetCurSel(), 0);
        EXPECT_FALSE(Enabled(d, IDC_L2AF_ADD)) << "no maker typed";
        d.MakerBox.SetWindowText(_T("  "));
        EXPECT_FALSE(Enabled(d, IDC_L2AF_ADD));
        // The blanks around " ARCA " are trimmed before it is stored, and each successful add
        // empties the box for the next maker.
        for (LPCTSTR maker : {_T(" ARCA "), _T("NSDQ")}) {
            d.MakerBox.SetWindowText(maker);
            EXPECT_TRUE(Enabled(d, IDC_L2AF_ADD));
            EXPECT_EQ(Press(d, IDC_L2AF_ADD), std::vector<std::string>{});
            EXPECT_EQ(Narrow(dlgtest::TextOf(d, IDC_L2AF_MAKER)), "");
        }
        // The duplicate check ignores case: "arca" is refused because ARCA is in the list.
        d.MakerBox.SetWindowText(_T("arca"));
        EXPECT_EQ(Press(d, IDC_L2AF_ADD),
                  std::vector<std::string>{"View/Hide Makers|Market maker is already in list."});
        // Refusing "," keeps names apart in the window's saved list, which joins them with commas,
        // as in "BATS,NSDQ,".
        d.MakerBox.SetWindowText(_T("AR~CA"));
        EXPECT_EQ(Press(d, IDC_L2AF_ADD),
                  std::vector<std::string>{
                      "View/Hide Makers|A market maker cannot hold \",\", \"~\" or control characters."});
        EXPECT_EQ(Lines(d.MakerList), (std::vector<std::string>{"ARCA", "NSDQ"}));

        struct Refusal {
            LPCTSTR name;
            const char* box;
        };
        // Blanks alone count as no name. "mine" and "<default>" differ from the taken names only
        // in case and are refused as existing.
        const Refusal refusals[] = {
            {_T("   "), "Please enter the filter name."},
            {_T("mine"), "Filter already exists."},
            {_T("<default>"), "Filter already exists."},
            {_T("a/b"), "A filter name cannot hold \"/\", \"\\\", \":\", \"..\" or control characters."},
            {_T("a\\b"), "A filter name cannot hold \"/\", \"\\\", \":\", \"..\" or control characters."},
            {_T(".."), "A filter name cannot hold \"/\", \"\\\", \":\", \"..\" or control characters."},
            {_T("x:y"), "A filter name cannot hold \"/\", \"\\\", \":\", \"..\" or control characters."},
        };
        for (const Refusal& r : refusals) {
            SCOPED_TRACE(Narrow(r.name));
            d.NameBox.SetWindowText(r.name);
            EXPECT_EQ(Press(d, IDOK), std::vector<std::string>{std::string("Add/Edit Market Maker Filter|") + r.box});
            // The dialog has to survive each refusal, since the next turn types into the same
            // controls.
            EXPECT_NE(d.GetSafeHwnd(), nullptr) << "stays open";
        }
        // The name is trimmed too, so the file is New.ltf, and action index 1 becomes its "<Hide>"
        // line.
        d.NameBox.SetWindowText(_T(" New "));
        d.ActionBox.SetCurSel(1);
        dlgtest::Click(d, IDOK);
    };
    CMakerFiltersDlg dialog(nullptr, &View);
    RunFilters(dialog, [&](CMakerFiltersDlg& d) {
        dlgtest::Click(d, IDC_L2MF_ADD);
        // The list shows the new file as soon as the editor closes, in sorted order, with "<"
        // before the letters.
        EXPECT_EQ(Lines(d.FilterList), (std::vector<std::string>{"<Default>", "Mine", "New"}));
        dlgtest::Click(d, IDCANCEL);
    });
    EXPECT_EQ(EditorRuns, 1);
    EXPECT_EQ(ReadFile("Filters/New.ltf"), Utf16(L"<Hide>\r\nARCA\r\nNSDQ\r\n"));
    EXPECT_FALSE(FileExists("Filters/a/b.ltf"));
}

TEST_F(MakerFilters, EditLoadsTheFileAndSavesWhatTheListHolds)
{
    WriteFilter("Plain", L"ARCA\nEDGX\n");
    CAddRemoveEcnsDlg editor(nullptr, &View);
    // The name set before the dialog runs makes it an edit: the caption changes and the name box
    // becomes read-only and leaves the tab order.
    editor.FilterName = _T("Plain");
    EXPECT_EQ(RunEditor(editor,
                        [&](CAddRemoveEcnsDlg& d) {
                            CString caption;
                            d.GetWindowText(caption);
                            EXPECT_EQ(Narrow(caption), "Edit Market Maker Filter");
                            EXPECT_NE(d.NameBox.GetStyle() & ES_READONLY, 0u);
                            EXPECT_EQ(d.NameBox.GetStyle() & WS_TABSTOP, 0u);
                            EXPECT_EQ(d.ActionBox.GetCurSel(), -1) << "no action line";
                            EXPECT_EQ(Lines(d.MakerList), (std::vector<std::string>{"ARCA", "EDGX"}));
                            // A double click takes a maker back into the box.
                            Select(d.MakerList, _T("EDGX"));
                            // A list box reports a double click to its parent through WM_COMMAND,
                            // so the message is sent the same way. The maker it moves is the one
                            // selected just before.
                            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_L2AF_MAKERS, LBN_DBLCLK),
                                          reinterpret_cast<LPARAM>(d.MakerList.GetSafeHwnd()));
                            EXPECT_EQ(Narrow(dlgtest::TextOf(d, IDC_L2AF_MAKER)), "EDGX");
                            EXPECT_EQ(Lines(d.MakerList), std::vector<std::string>{"ARCA"});
                            // EDGX is still in the maker box at this point, but OK saves only what
                            // the list holds, so the file loses it.
                            dlgtest::Click(d, IDOK);
                        }),
              IDOK);
    EXPECT_EQ(ReadFile("Filters/Plain.ltf"), Utf16(L"<Hide>\r\nARCA\r\n")) << "no action counts as hide";

    // A file gone meanwhile: the message, an empty list.
    CAddRemoveEcnsDlg gone(nullptr, &View);
    gone.FilterName = _T("Gone");
    // The answer is queued beforehand because the message comes while the editor loads the file,
    // before the step gets control.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    RunEditor(gone, [&](CAddRemoveEcnsDlg& d) {
        EXPECT_EQ(d.MakerList.GetCount(), 0);
        dlgtest::Click(d, IDCANCEL);
    });
    const std::vector<std::string> boxes = dlgtest::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // rfind with position 0 tests the start of the text. The folder in the middle of the path
    // varies with the run, so only the two ends around it are checked.
    EXPECT_EQ(boxes[0].rfind("Add/Edit Market Maker Filter|Unable to open /", 0), 0u) << boxes[0];
    EXPECT_NE(boxes[0].find("/Filters/Gone.ltf."), std::string::npos) << boxes[0];
}

TEST_F(MakerFilters, TheDefaultFilterEditsTheWindowAndNoFile)
{
    // The makers are the keys of the map and their values stay null.
    View.SelectedEcns.SetAt(_T("ARCA"), nullptr);
    View.SelectedEcns.SetAt(_T("NSDQ"), nullptr);
    View.RemoveEcns = true;
    CAddRemoveEcnsDlg editor(nullptr, &View);
    editor.FilterName = _T("<Default>");
    RunEditor(editor, [&](CAddRemoveEcnsDlg& d) {
        EXPECT_EQ(d.ActionBox.GetCurSel(), 1);
        EXPECT_EQ(Lines(d.MakerList), (std::vector<std::string>{"ARCA", "NSDQ"}));
        Select(d.MakerList, _T("ARCA"));
        EXPECT_TRUE(Enabled(d, IDC_L2AF_DELETE));
        dlgtest::Click(d, IDC_L2AF_DELETE);
        d.ActionBox.SetCurSel(0);
        d.MakerBox.SetWindowText(_T("EDGX"));
        dlgtest::Click(d, IDC_L2AF_ADD);
        // Delete All: No keeps the makers.
        EXPECT_EQ(Press(d, IDC_L2AF_DELETE_ALL, IDNO),
                  std::vector<std::string>{
                      "Delete All Makers Confirmation|Are you sure you want to delete all of the makers?"});
        EXPECT_EQ(d.MakerList.GetCount(), 2);
        dlgtest::Click(d, IDOK);
    });
    EXPECT_FALSE(View.RemoveEcns);
    EXPECT_EQ(View.SelectedEcns.GetCount(), 2);
    void* unused = nullptr;
    EXPECT_TRUE(View.SelectedEcns.Lookup(_T("EDGX"), unused));
    EXPECT_FALSE(View.SelectedEcns.Lookup(_T("ARCA"), unused));
    // Even the folder is not created, so saving "<Default>" went to the window's fields alone.
    EXPECT_FALSE(FileExists("Filters"));

    // Cancel changes nothing, Delete All answered Yes empties.
    CAddRemoveEcnsDlg again(nullptr, &View);
    again.FilterName = _T("<Default>");
    RunEditor(again, [&](CAddRemoveEcnsDlg& d) {
        // Yes empties the dialog's own list only. The window's two makers are replaced on OK,
        // which this run never presses.
        Press(d, IDC_L2AF_DELETE_ALL, IDYES);
        EXPECT_EQ(d.MakerList.GetCount(), 0);
        dlgtest::Click(d, IDCANCEL);
    });
    EXPECT_EQ(View.SelectedEcns.GetCount(), 2);
}

TEST_F(MakerFilters, TheDialogsArePictured)
{
    WriteFilter("Arca only", L"<Show>\nARCA\n");
    WriteFilter("No ECNs", L"<Hide>\nARCA\nBATS\nEDGX\nNSDQ\n");
    const auto grab = [](CWnd& d, const char* name) {
        // The forced redraw and the pumping finish all pending painting before the picture is
        // taken. The comparison with the screen runs only where there is a real display.
        d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(d.GetSafeHwnd(), qel::Utf8ToWide(leveltwo_test::PngPath(name).c_str())));
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(d.GetSafeHwnd()), 0);
        }
    };
    Editor = [&](CAddRemoveEcnsDlg& d) {
        d.MakerBox.SetWindowText(_T("EDGX"));
        // WM_KICKIDLE is what a modal loop sends when idle to refresh the controls' states. Sent
        // by hand, it brings the buttons up to date with the typed text before the picture.
        d.SendMessage(WM_KICKIDLE, 0, 0);
        grab(d, "add-edit-filter.png");
        dlgtest::Click(d, IDCANCEL);
    };
    CMakerFiltersDlg dialog(nullptr, &View);
    RunFilters(dialog, [&](CMakerFiltersDlg& d) {
        Select(d.FilterList, _T("No ECNs"));
        d.SendMessage(WM_KICKIDLE, 0, 0);
        grab(d, "maker-filters.png");
        // Edit opens the nested editor through the hook, which takes the other picture and
        // cancels.
        dlgtest::Click(d, IDC_L2MF_EDIT);
        dlgtest::Click(d, IDCANCEL);
    });
    EXPECT_EQ(EditorRuns, 1);
}

// In a window after the demo login: an edited filter reaches the windows
// that apply it, and "<Default>" is saved in the window's own keys.
class MakerFiltersWindow : public leveltwo_test::LevelTwoWindow {};

TEST_F(MakerFiltersWindow, AnEditedFilterReachesTheWindowAndTheDefaultIsSavedWithIt)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    ASSERT_TRUE(WriteMakerFilter(_T("Mine"), true, {_T("ARCA")}));
    view.Filter = _T("Mine");
    view.SelectEcns = true;
    view.ApplyMakerFilter();
    // One maker before the edit is the baseline for the two expected after it.
    ASSERT_EQ(view.FilterEcns.GetCount(), 1);

    CAddRemoveEcnsDlg edit(nullptr, &view);
    edit.FilterName = _T("Mine");
    dlgtest::RunModal(edit, [&] {
        edit.MakerBox.SetWindowText(_T("EDGX"));
        dlgtest::Click(edit, IDC_L2AF_ADD);
        edit.ActionBox.SetCurSel(1);
        dlgtest::Click(edit, IDOK);
    });
    void* unused = nullptr;
    // The test does not call ApplyMakerFilter again after the edit, so the second maker arrives
    // through the editor's OK.
    EXPECT_EQ(view.FilterEcns.GetCount(), 2) << "the window applied the changed file";
    EXPECT_TRUE(view.FilterEcns.Lookup(_T("EDGX"), unused));
    EXPECT_TRUE(view.FilterExcludes);

    CAddRemoveEcnsDlg own(nullptr, &view);
    own.FilterName = _T("<Default>");
    dlgtest::RunModal(own, [&] {
        for (LPCTSTR maker : {_T("BATS"), _T("NSDQ")}) {
            own.MakerBox.SetWindowText(maker);
            dlgtest::Click(own, IDC_L2AF_ADD);
        }
        own.ActionBox.SetCurSel(1);
        dlgtest::Click(own, IDOK);
    });
    // The window used "Mine" until here. Switching it back makes the saved "Filter" key name the
    // window's own filter.
    view.Filter = _T("<Default>");
    frame->SaveSettings(7);
    const std::string list = Key(_T("LevelTwo-7"), _T("SelectedEcnsList"));
    // The map keeps no fixed order of its keys, so both orders are accepted. A comma follows every
    // name, the last one included.
    EXPECT_TRUE(list == "BATS,NSDQ," || list == "NSDQ,BATS,") << list;
    EXPECT_EQ(Key(_T("LevelTwo-7"), _T("RemoveEcns")), "1");
    EXPECT_EQ(Key(_T("LevelTwo-7"), _T("Filter")), "<Default>");
}

} // namespace
