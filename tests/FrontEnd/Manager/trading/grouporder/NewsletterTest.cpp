// The newsletter dialogs: the editor's rows and the newsletter text file
// without a window, and against the peers from "Newsletters..." after the
// demo login: the list with each newsletter's count, an add refilling the
// list from the server's update, a rename deleting the old name only once
// the new one is there, a change, the editor's refusals, export and import,
// and a delete.
#include "GroupOrderFixture.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/trading/grouporder/NewsletterRows.h"
#include "FrontEnd/Manager/trading/grouporder/VopNewsDlg.h"
#include "Platform/Core/File.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/WindowTesting.h"

#include <algorithm>
#include <fstream>

namespace {

using grouporder_test::GroupOrderWindow;
using qel::news::CNewsRow;

// Exercises the conversions behind the editor and the text file with no window and no login: item
// to row and back, row to file line, file line to item, and the search for a repeated account.
TEST(NewsletterRows, ItemsRowsAndFileLines)
{
    CVopPartItem item;
    item.Acct = "DEMO-A1";
    item.Qty = 100;
    item.Dollar = 500;
    item.OptDollar = 2500.75;
    // Each half of the row is checked on its own. The equity half takes Qty 100 and ignores Dollar
    // 500. The option half has no quantity, so it shows OptDollar with the fraction cut off,
    // 2500.75 becoming 2500 rather than 2501.
    const CNewsRow row = qel::news::RowOfItem(item);
    EXPECT_EQ(row.EqPart, L"100");
    EXPECT_EQ(row.EqUnit, L"Shares") << "a quantity wins over dollars";
    EXPECT_EQ(row.OptPart, L"2500");
    EXPECT_EQ(row.OptUnit, L"$");
    // An item with neither quantity nor dollars still gives a readable row: amount 0 with the
    // dollar unit.
    const CNewsRow zero = qel::news::RowOfItem(CVopPartItem());
    EXPECT_EQ(zero.EqPart + zero.EqUnit, L"0$");

    CVopPartItem back;
    EXPECT_TRUE(qel::news::ItemOfRow(row, back));
    EXPECT_EQ(back.Qty, 100);
    // The trip through a row loses the cents, so 2500.75 comes back as 2500.
    EXPECT_DOUBLE_EQ(back.OptDollar, 2500);
    // The -3 matters here: a negative option amount does not rescue a row whose equity amount is
    // 0.
    EXPECT_FALSE(qel::news::ItemOfRow({L"DEMO-A1", L"0", L"Shares", L"-3", L"$"}, back)) << "rows of 0 stay out";

    CString line;
    ASSERT_TRUE(qel::news::FormatNewsLine({L"DEMO-A1", L"100", L"Shares", L"2", L"Contracts"}, line));
    EXPECT_EQ(line, L"DEMO-A1,100,S,2,C");
    // Blank units are written with defaults, S for the equity part and C for the option part, so
    // the line still has its five fields.
    ASSERT_TRUE(qel::news::FormatNewsLine({L"DEMO-A2", L"5", L"", L"0", L""}, line));
    EXPECT_EQ(line, L"DEMO-A2,5,S,0,C");

    struct Case {
        const wchar_t* line;
        bool read;
        int qty, optQty;
        double dollar;
        const char* account;
    };
    // The long lines outlive the table that points into them.
    const std::wstring longAccount = std::wstring(101, L'A') + L",1,S,1,C";
    // The account, quantities and units of this line are well formed at the start; it is the 600
    // characters in the last field that get it refused.
    const std::wstring longLine = L"A1,1,S,1," + std::wstring(600, L'C');
    // The unit field is matched exactly. In the second case " $" with its leading blank is not the
    // dollar sign, so 700 lands in Qty, while "$" in the third puts 700 in Dollar and leaves both
    // quantities at 0. The first case shows the account being upper-cased. The refused lines have
    // four fields, a non-number, an empty account or excessive length.
    const Case cases[] = {
        {L"demo-a1,100,S,2,C", true, 100, 2, 0, "DEMO-A1"},
        {L"DEMO-A2,700, $,3,C", true, 700, 3, 0, "DEMO-A2"},
        {L"DEMO-A2,700,$,3,$", true, 0, 0, 700, "DEMO-A2"},
        {L"DEMO-A1,100,S,2", false, 0, 0, 0, ""},
        {L"DEMO-A1,x,S,2,C", false, 0, 0, 0, ""},
        {L",1,S,2,C", false, 0, 0, 0, ""},
        {longAccount.c_str(), false, 0, 0, 0, ""},
        {longLine.c_str(), false, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        CVopPartItem parsed;
        EXPECT_EQ(qel::news::ParseNewsLine(c.line, parsed), c.read) << CStringA(c.line).Left(40).GetString();
        // For a refused line only the return value is checked, so what the parser leaves in the
        // item is not part of the contract tested here.
        if (!c.read)
            continue;
        EXPECT_EQ(parsed.Acct, c.account);
        EXPECT_EQ(parsed.Qty, c.qty);
        EXPECT_EQ(parsed.OptQty, c.optQty);
        EXPECT_DOUBLE_EQ(parsed.Dollar, c.dollar);
    }
    // The two blank accounts come before the second B and would be reported first if blanks
    // counted as duplicates.
    EXPECT_EQ(qel::news::DuplicateAccount({{L"B"}, {L""}, {L""}, {L"A"}, {L"B"}}), L"B");
}

// Drives the real dialogs without their modal loops. A test sets EditorStep, and ChosenFile if a
// file dialog will open, then calls RunNewsletters with the work to do in the list. The helpers
// look at three different places: the list control, the cache of newsletters, and the requests
// that reached the peers.
class NewsletterDialogs : public GroupOrderWindow {
protected:
    void SetUp() override
    {
        GroupOrderWindow::SetUp();
        InstallNewsletterDialogs();
    }
    void TearDown() override
    {
        // The hook from RunNewsletters refers to locals of a call that has ended, so it is dropped
        // before the base class tears the windows down.
        H.Global->ModalDialogHook = nullptr;
        qel::news::FileHook() = nullptr;
        GroupOrderWindow::TearDown();
    }
    // Gives one string per row, name and count joined by a blank, such as "GROWTH 3", in the order
    // shown on screen.
    std::vector<std::string> Listed(CVopNewsDlg& dialog)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < dialog.m_list.GetItemCount(); ++i)
            rows.push_back(grouporder_test::Narrow(dialog.m_list.GetItemText(i, 0) + L" " + dialog.m_list.GetItemText(i, 1)));
        return rows;
    }
    bool Has(const wchar_t* name)
    {
        // Asks the cache and not the list control, so a test can wait for a server update
        // regardless of when the list redraws.
        CBaseCache::CPtrList<CVopPartItem>* list = nullptr;
        return H.Global->Cache.m_mapVopPartLists.Lookup(name, list);
    }
    std::vector<std::string> Requests()
    {
        // Rebuilt from all captured frames on each call, so the result grows over a test and its
        // size can be waited on. An entry reads action, name, item count: "A VALUE 1".
        std::vector<std::string> seen;
        for (const CPeerFrame& f : FramesAtPeers(MsgTypes::VopNewsMaintRqstMsg))
            seen.push_back(f.Field("Action") + " " + f.Field("NewsName") + " " + f.Field("Items"));
        return seen;
    }
    static void Select(CVopNewsDlg& dialog, const wchar_t* name)
    {
        // Sets the state of each row, not just the wanted one, so an earlier selection is cleared.
        // A name that is not listed leaves nothing selected.
        for (int i = 0; i < dialog.m_list.GetItemCount(); ++i)
            dialog.m_list.SetItemState(i, dialog.m_list.GetItemText(i, 0) == name ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
    // The editor the next modal run opens, filled by `fill` and closed
    // with `button`.
    std::function<void(CAddEditVopNewsDlg&)> EditorStep;
    // The file the next open or save dialog answers with (none: Cancel).
    CString ChosenFile;
    // "Newsletters..." from the menu, the list created and handed to
    // `inList`; every editor it opens runs EditorStep. Whether the list ran.
    bool RunNewsletters(const std::function<void(CVopNewsDlg&)>& inList)
    {
        bool ran = false;
        // Called in place of running a dialog modally, and re-entered: the list's branch runs
        // `inList`, whose OnAdd or OnEdit opens an editor through this same hook, and the editor's
        // Import button can open a file dialog through it again.
        H.Global->ModalDialogHook = [&](CDialog* d) -> INT_PTR {
            if (auto* files = dynamic_cast<CFileDialog*>(d)) {
                // The path needs room for its terminator, so a path of 260 characters does not fit
                // a buffer of 260 and the dialog is cancelled instead of overrunning it. The copy
                // below takes length + 1 characters for the same reason.
                if (ChosenFile.IsEmpty() || files->m_ofn.nMaxFile <= static_cast<DWORD>(ChosenFile.GetLength()))
                    return IDCANCEL;
                std::copy(ChosenFile.GetString(), ChosenFile.GetString() + ChosenFile.GetLength() + 1,
                          files->m_ofn.lpstrFile);
                return IDOK;
            }
            if (auto* editor = dynamic_cast<CAddEditVopNewsDlg*>(d)) {
                // Create runs the dialog's initialisation before it returns, so EditorStep finds
                // the grid and name box already filled.
                EXPECT_TRUE(editor->Create(CAddEditVopNewsDlg::IDD, d->GetParent()));
                if (EditorStep)
                    EditorStep(*editor);
                // The IDOK returned below does not save anything by itself. A step that wants its
                // entries sent must post the editor's own IDOK command; one that does not leaves
                // no request behind.
                editor->DestroyWindow();
                return IDOK;
            }
            auto* dialog = dynamic_cast<CVopNewsDlg*>(d);
            if (dialog == nullptr)
                return IDCANCEL;
            ran = true;
            // The frame must already point at the list when the dialog starts, since server
            // updates reach the open list while it runs.
            EXPECT_EQ(H.Frame->VopNewsDlg, static_cast<CAdminReplyDlg*>(dialog));
            EXPECT_TRUE(dialog->Create(CVopNewsDlg::IDD, nullptr));
            inList(*dialog);
            dialog->DestroyWindow();
            return IDOK;
        };
        // SendMessage returns only after the command is handled, so the whole session with the
        // list is over when `ran` is read.
        H.Frame->SendMessage(WM_COMMAND, 33480);
        return ran;
    }
};

TEST_F(NewsletterDialogs, TheListAndTheEditorKeepTheServersNewsletters)
{
    ASSERT_TRUE(LogInWithNewsletters()) << H.LogText();
    CMenu* menu = H.Frame->GetMenu();
    ASSERT_NE(menu, nullptr);
    // Ties the menu text to the command number that RunNewsletters sends, so the tests below
    // really follow the menu item.
    ASSERT_EQ(grouporder_test::FindCommand(grouporder_test::Popup(menu, _T("&View")), _T("Newsletters...")), 33480u);
    ASSERT_EQ(H.Frame->MenuCommandState(33480), 1) << "the brand offers newsletters";

    const bool ran = RunNewsletters([&](CVopNewsDlg& list) {
        CVopNewsDlg* dialog = &list;
        // The starting point for the counts further down: two newsletters, so an accepted add
        // makes three.
        EXPECT_EQ(Listed(*dialog), (std::vector<std::string>{"GROWTH 3", "INCOME 2"}));

        // Add: 'A', and the list refills from the server's update.
        EditorStep = [&](CAddEditVopNewsDlg& editor) {
            EXPECT_EQ(editor.Rows().size(), 1u) << "a new newsletter starts with one empty row";
            // The second row has 0 in both parts and is dropped on saving, which is why VALUE is
            // listed with a count of 1.
            editor.SetRows({{L"DEMO-A1", L"100", L"Shares", L"2", L"Contracts"}, {L"DEMO-A3", L"0", L"Shares", L"0", L"$"}});
            editor.SetDlgItemText(CAddEditVopNewsDlg::NameEdit, L"VALUE");
            editor.SendMessage(WM_COMMAND, IDOK);
        };
        dialog->OnAdd();
        // OnAdd returns before the server has answered. The third row appears only once the update
        // has been pumped through.
        EXPECT_TRUE(H.PumpUntil([&] { return Listed(*dialog).size() == 3; })) << H.LogText();
        EXPECT_EQ(Listed(*dialog)[2], "VALUE 1") << "the row of 0 stayed out";

        // Rename: the add first, the old name's delete after its update.
        Select(*dialog, L"VALUE");
        EditorStep = [&](CAddEditVopNewsDlg& editor) {
            EXPECT_EQ(editor.m_name, L"VALUE");
            editor.SetDlgItemText(CAddEditVopNewsDlg::NameEdit, L"VALUE2");
            editor.SendMessage(WM_COMMAND, IDOK);
        };
        dialog->OnEdit();
        // Both halves are needed: VALUE2 alone would be true between the add's update and the
        // delete's, with the old name still there.
        EXPECT_TRUE(H.PumpUntil([&] { return Has(L"VALUE2") && !Has(L"VALUE"); })) << H.LogText();

        // Unchanged name: 'C'. Then the editor's refusals.
        Select(*dialog, L"INCOME");
        EditorStep = [&](CAddEditVopNewsDlg& editor) {
            const std::vector<CNewsRow> rows = editor.Rows();
            EXPECT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[1].EqPart + L" " + rows[1].EqUnit, L"5000 $");
            EXPECT_TRUE(grouporder_test::GroupOrderWindow::Grab(editor, "newsletter-editor.png"));
            editor.SendMessage(WM_COMMAND, IDOK);
        };
        dialog->OnEdit();
        EditorStep = [&](CAddEditVopNewsDlg& editor) {
            // Empties the record of earlier message boxes so that the comparison below sees just
            // the two refusals.
            qel::gui::TakeMessageBoxRecords();
            std::vector<CNewsRow> rows = editor.Rows();
            rows.push_back(rows[0]);
            editor.SetRows(rows);
            // The answer has to be queued before the command, because the message box opens and
            // wants its reply inside that SendMessage.
            qel::gui::QueueMessageBoxAnswer(IDOK);
            editor.SendMessage(WM_COMMAND, IDOK);
            // A name of blanks counts as no name. The rows are replaced as well, so that the
            // repeated account is gone and the name is the only thing left to refuse.
            editor.SetDlgItemText(CAddEditVopNewsDlg::NameEdit, L"  ");
            editor.SetRows({{L"DEMO-A1", L"1"}});
            qel::gui::QueueMessageBoxAnswer(IDOK);
            editor.SendMessage(WM_COMMAND, IDOK);
            std::vector<CString> texts;
            for (const auto& box : qel::gui::TakeMessageBoxRecords())
                texts.push_back(box.text);
            EXPECT_EQ(texts, (std::vector<CString>{L"Account DEMO-A2 is entered more than once.",
                                                   L"Please enter a newsletter name."}));

            // Export and import round trip; a file of malformed lines
            // leaves an empty grid named by its file.
            const std::string path = H.Folder + "/Income Copy.txt";
            editor.SetRows({{L"DEMO-A2", L"200", L"Shares", L"3", L"Contracts"}, {L"DEMO-A4", L"5000", L"$", L"2000", L"$"}});
            editor.Export(CString(path.c_str()));
            std::ifstream file(path, std::ios::binary);
            // The extra parentheses around the first iterator keep this from being parsed as a
            // function declaration.
            const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            // The file is UTF-16 little-endian and starts with its byte order mark.
            EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2));
            // "DEMO-A2,200,S,3,C" is 17 characters, plus CR and LF makes 19, at two bytes each 38.
            // The length is passed because the zero bytes would otherwise end the string. Zeros
            // before a digit are written \000, since an octal escape takes up to three digits and
            // "\02" would be a single character.
            const std::string first("D\0E\0M\0O\0-\0A\0002\0,\0002\0000\0000\0,\0S\0,\0003\0,\0C\0\r\0\n\0", 38);
            EXPECT_EQ(bytes.substr(2, first.size()), first);
            // Emptied first, so the two rows counted after the import can only have come from the
            // file.
            editor.SetRows({});
            editor.Import(CString(path.c_str()));
            EXPECT_EQ(editor.Rows().size(), 2u);
            CString name;
            editor.GetDlgItemText(CAddEditVopNewsDlg::NameEdit, name);
            EXPECT_EQ(name, L"Income Copy");
            const std::string bad = H.Folder + "/Broken.txt";
            // The temporary stream closes the file at the end of this statement, before Import
            // opens it. Neither line has the five fields a row needs.
            std::ofstream(bad) << "no commas\nA,1,S\n";
            editor.Import(CString(bad.c_str()));
            // The two rows from the previous import are gone: an import replaces the grid even
            // when it reads nothing. The step ends without IDOK, so INCOME is not changed on the
            // server.
            EXPECT_TRUE(editor.Rows().empty());
            editor.GetDlgItemText(CAddEditVopNewsDlg::NameEdit, name);
            EXPECT_EQ(name, L"Broken");
        };
        Select(*dialog, L"INCOME");
        dialog->OnEdit();

        // A sub-account this station does not hold goes to the server,
        // which judges it (the peer refuses an unknown one: nothing listed).
        EditorStep = [&](CAddEditVopNewsDlg& editor) {
            qel::gui::TakeMessageBoxRecords();
            editor.SetDlgItemText(CAddEditVopNewsDlg::NameEdit, L"OTHER");
            editor.SetRows({{L"NOT-MINE", L"1"}});
            qel::gui::QueueMessageBoxAnswer(IDOK); // a refusal would not hang the run
            editor.SendMessage(WM_COMMAND, IDOK);
            // Removes the answer if no box used it up; left in the queue, it would be taken by the
            // delete's question below in place of IDYES.
            qel::gui::ClearMessageBoxAnswers();
            EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
        };
        dialog->OnAdd();
        // The fifth request is this one, after the adds of VALUE and VALUE2, the delete of VALUE
        // and the change of INCOME.
        EXPECT_TRUE(H.PumpUntil([&] { return Requests().size() == 5; })) << H.LogText();
        EXPECT_EQ(Requests().back(), "A OTHER 1");

        // Delete, answered Yes: 'D'.
        Select(*dialog, L"VALUE2");
        qel::gui::QueueMessageBoxAnswer(IDYES);
        dialog->OnDelete();
        // A size of 2 also shows that OTHER never entered the list.
        EXPECT_TRUE(H.PumpUntil([&] { return !Has(L"VALUE2") && Listed(*dialog).size() == 2; })) << H.LogText();
        EXPECT_TRUE(grouporder_test::GroupOrderWindow::Grab(*dialog, "newsletter-list.png"));
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(H.Frame->VopNewsDlg, nullptr);
    // The order is part of the check: "D VALUE 0" comes after "A VALUE2 1", so a rename has no
    // moment in which neither name was requested. A delete carries no items.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"A VALUE 1", "A VALUE2 1", "D VALUE 0", "C INCOME 2", "A OTHER 1", "D VALUE2 0"}));
}

// Import from the editor's button: a number field is a whole integer up to
// its comma (blanks before it and a sign allowed); a line with anything
// else in a number field is left out without a message.
TEST_F(NewsletterDialogs, ImportTakesOnlyLinesWithWholeNumberFields)
{
    ASSERT_TRUE(LogInWithNewsletters()) << H.LogText();
    struct Case {
        const wchar_t* line;
        const wchar_t* row; // the row it gives, nullptr when skipped
    };
    // Blanks and a sign are accepted before the digits (" 700", "+3") but nothing after them, so
    // "100 " is skipped like "100x". An empty field or a lone "-" is not a number either.
    const Case cases[] = {
        {L"demo-a1,100,S,2,C", L"DEMO-A1 100 Shares 2 Contracts"},
        {L"DEMO-A2, 700,$,+3,C", L"DEMO-A2 700 $ 3 Contracts"},
        {L"DEMO-A3,100x,S,2,C", nullptr},
        {L"DEMO-A4,100 ,S,2,C", nullptr},
        {L"DEMO-A5,100,S,2x,C", nullptr},
        {L"DEMO-A6,100,S,2 ,$", nullptr},
        {L"DEMO-A7,1.5,S,2,C", nullptr},
        {L"DEMO-A8,,S,2,C", nullptr},
        {L"DEMO-A9,-,S,2,C", nullptr},
    };
    std::vector<CString> lines;
    std::vector<std::string> expected;
    // The file and the expected rows come from the same table, so a skipped line shows up as a
    // missing row and the order of the rest is checked too.
    for (const Case& c : cases) {
        lines.push_back(c.line);
        if (c.row != nullptr)
            expected.push_back(grouporder_test::Narrow(c.row));
    }
    ChosenFile = CString((H.Folder + "/Mixed.txt").c_str());
    ASSERT_TRUE(WriteUnicodeTextLines(ChosenFile, lines));

    bool imported = false;
    EditorStep = [&](CAddEditVopNewsDlg& editor) {
        qel::gui::TakeMessageBoxRecords();
        // The click below is aimed at a screen position, so the editor has to be visible there.
        editor.ShowWindow(SW_SHOWNOACTIVATE);
        CWnd* button = editor.GetDlgItem(CAddEditVopNewsDlg::ImportButton);
        // An ASSERT inside a lambda leaves only the lambda. `imported` then stays false, and the
        // check at the end of the test still fails.
        ASSERT_NE(button, nullptr);
        CRect rect;
        button->GetWindowRect(&rect);
        qel::gui::SimulateClick(rect.CenterPoint());
        // Import names the newsletter after its file, so "Mixed" in the name box shows that the
        // click opened the file dialog, the hook answered with ChosenFile, and the file was read.
        ASSERT_TRUE(H.PumpUntil([&] {
            CString name;
            editor.GetDlgItemText(CAddEditVopNewsDlg::NameEdit, name);
            return name == L"Mixed";
        })) << "the click reached Import";
        std::vector<std::string> rows;
        for (const CNewsRow& r : editor.Rows())
            rows.push_back(grouporder_test::Narrow(r.Account + L" " + r.EqPart + L" " + r.EqUnit + L" " + r.OptPart +
                                                   L" " + r.OptUnit));
        EXPECT_EQ(rows, expected);
        EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty()) << "skipped lines show no message";
        imported = true;
    };
    EXPECT_TRUE(RunNewsletters([&](CVopNewsDlg& dialog) { dialog.OnAdd(); }));
    EXPECT_TRUE(imported);
}

// A rename the server refuses leaves the old newsletter waiting for
// nothing: a later add of the new name (by anyone) deletes nothing.
TEST_F(NewsletterDialogs, ARefusedRenameDeletesNothingLater)
{
    ASSERT_TRUE(LogInWithNewsletters()) << H.LogText();
    const bool ran = RunNewsletters([&](CVopNewsDlg& list) {
        CVopNewsDlg* dialog = &list;
        // INCOME renamed to VALUE with a sub-account the server refuses.
        Select(*dialog, L"INCOME");
        EditorStep = [&](CAddEditVopNewsDlg& editor) {
            editor.SetDlgItemText(CAddEditVopNewsDlg::NameEdit, L"VALUE");
            editor.SetRows({{L"NOT-MINE", L"1"}});
            editor.SendMessage(WM_COMMAND, IDOK);
        };
        // The changed name makes this an add of VALUE, with INCOME's delete to follow only if that
        // add succeeds. There is no update to wait for, as the server refuses it.
        dialog->OnEdit();
        // Then a plain add of VALUE the server takes, and its delete, which
        // comes back after anything the add's update set off.
        EditorStep = [&](CAddEditVopNewsDlg& editor) {
            editor.SetDlgItemText(CAddEditVopNewsDlg::NameEdit, L"VALUE");
            editor.SetRows({{L"DEMO-A1", L"100", L"Shares", L"0", L"Contracts"}});
            editor.SendMessage(WM_COMMAND, IDOK);
        };
        dialog->OnAdd();
        // The critical moment: VALUE now appears, which is just what the refused rename had been
        // waiting for.
        EXPECT_TRUE(H.PumpUntil([&] { return Has(L"VALUE"); })) << H.LogText();
        Select(*dialog, L"VALUE");
        qel::gui::QueueMessageBoxAnswer(IDYES);
        dialog->OnDelete();
        // The delete's round trip serves as a fence. A wrongly sent delete of INCOME would have
        // gone out before it and would show in the checks below.
        EXPECT_TRUE(H.PumpUntil([&] { return !Has(L"VALUE"); })) << H.LogText();
        EXPECT_TRUE(Has(L"INCOME"));
        EXPECT_EQ(Listed(*dialog), (std::vector<std::string>{"GROWTH 3", "INCOME 2"}));
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"A VALUE 1", "A VALUE 1", "D VALUE 0"}));
}

// The editor paints dark text on white cells and on a light grey header;
// its name box is the application's edit.
TEST_F(NewsletterDialogs, TheEditorShowsALightHeaderWithDarkText)
{
    ASSERT_TRUE(LogInWithNewsletters()) << H.LogText();
    bool painted = false;
    EditorStep = [&](CAddEditVopNewsDlg& editor) {
        // GetDlgItem gives a plain temporary CWnd for a control no object is attached to, so the
        // cast succeeds only if the editor has attached its own edit class.
        EXPECT_NE(dynamic_cast<CQelEdit*>(editor.GetDlgItem(CAddEditVopNewsDlg::NameEdit)), nullptr);
        editor.ShowWindow(SW_SHOWNOACTIVATE);
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(editor.m_grid.GetSafeHwnd(), TRUE);
        CRect header, cell;
        EXPECT_TRUE(editor.m_grid.GetCellRect(0, 0, &header));
        EXPECT_TRUE(editor.m_grid.GetCellRect(1, 0, &cell));
        // Takes a pixel off each side so that borders and grid lines do not count as background or
        // as dark text.
        header.DeflateRect(1, 1);
        cell.DeflateRect(1, 1);
        // Counts pixels with all three channels below 100, which allows for smoothed text that is
        // not pure black.
        const auto dark = [&](const CRect& r) {
            int n = 0;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) {
                    const COLORREF c = image.GetPixel(x, y);
                    n += GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100;
                }
            return n;
        };
        // More than half the area must have exactly this colour; the rest is left for the text. A
        // 100 by 20 cell would need over 1000 such pixels.
        EXPECT_GT(image.CountPixels(header, RGB(230, 230, 230)), header.Width() * header.Height() / 2)
            << "a light grey header";
        EXPECT_GT(dark(header), 0) << "dark header text";
        EXPECT_GT(image.CountPixels(cell, RGB(255, 255, 255)), cell.Width() * cell.Height() / 2);
        EXPECT_GT(dark(cell), 0) << "dark cell text";
        painted = true;
    };
    EXPECT_TRUE(RunNewsletters([&](CVopNewsDlg& dialog) {
        // INCOME has rows, so the first cell under the header holds an account to paint.
        Select(dialog, L"INCOME");
        dialog.OnEdit();
    }));
    EXPECT_TRUE(painted);
}

// "Newsletters..." holds every other window while the list is open and
// records it as the modal dialog; the editor's cells and header take the
// application's shared font.
TEST_F(NewsletterDialogs, TheListHoldsTheOtherWindowsAndTheEditorTakesTheSharedFont)
{
    CVopGroupOrderFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CGlobal& global = *H.Global;
    ASSERT_NE(global.Font, nullptr);
    LOGFONT shared{};
    ASSERT_NE(global.Font->GetLogFont(&shared), 0);

    // The enabled flags start as true and the fonts as zero, so the checks fail unless the code
    // inside the list really measured them.
    bool ran = false, frameEnabled = true, mainEnabled = true, recorded = false;
    LOGFONT cell{}, header{};
    // A timer callback is a plain function pointer and its lambda cannot capture anything, so the
    // work is reached through a static.
    static std::function<void()> inside;
    inside = [&] {
        auto* dialog = dynamic_cast<CVopNewsDlg*>(H.Frame->VopNewsDlg);
        // Ticks that come before the list has a window do nothing. Once `ran` is set, a tick
        // arriving while the work is under way does not start it again.
        if (ran || dialog == nullptr || dialog->GetSafeHwnd() == nullptr)
            return;
        ran = true;
        frameEnabled = frame->IsWindowEnabled() != FALSE;
        mainEnabled = H.Frame->IsWindowEnabled() != FALSE;
        recorded = global.ModalDialog == dialog;
        // Set only now, so the list itself ran in its real modal loop, which is what disables the
        // other windows. The hook is for the editor alone.
        global.ModalDialogHook = [&](CDialog* d) -> INT_PTR {
            auto* editor = dynamic_cast<CAddEditVopNewsDlg*>(d);
            if (editor == nullptr || !editor->Create(CAddEditVopNewsDlg::IDD, d->GetParent()))
                return IDCANCEL;
            // The fonts are copied out while the editor exists, as the pointers belong to its
            // grid. The first argument of GetDefaultCell selects the header row.
            if (const LOGFONT* f = editor->m_grid.GetDefaultCell(FALSE, FALSE)->GetFont())
                cell = *f;
            if (const LOGFONT* f = editor->m_grid.GetDefaultCell(TRUE, FALSE)->GetFont())
                header = *f;
            editor->DestroyWindow();
            return IDCANCEL;
        };
        dialog->OnAdd();
        global.ModalDialogHook = nullptr;
        // Ends the list's modal loop, which lets the SendMessage below return.
        dialog->EndDialog(IDCANCEL);
    };
    // A timer without a window is delivered by whichever message loop is running, here the one
    // inside the modal list.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
        if (inside)
            inside();
    });
    H.Frame->SendMessage(WM_COMMAND, 33480);
    ::KillTimer(nullptr, timer);
    // The static outlives this test, while the function in it refers to the test's locals.
    inside = nullptr;
    ASSERT_TRUE(ran);
    EXPECT_FALSE(frameEnabled) << "the group order window waits for the list";
    EXPECT_FALSE(mainEnabled);
    EXPECT_TRUE(recorded);
    EXPECT_TRUE(frame->IsWindowEnabled()) << "and works again once it is closed";
    EXPECT_EQ(global.ModalDialog, nullptr);
    for (const LOGFONT* f : {&cell, &header}) {
        EXPECT_EQ(std::wstring(f->lfFaceName), std::wstring(shared.lfFaceName));
        EXPECT_EQ(f->lfHeight, shared.lfHeight);
    }
}

} // namespace
