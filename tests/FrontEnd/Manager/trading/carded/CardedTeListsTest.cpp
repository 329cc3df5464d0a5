// The carded trade entry's pick lists, their editor and the settings
// dialog, and the window's section: what the list files put into the form,
// what the editor writes, and what closing and layouts leave in the
// sections.
#include "CardedFixture.h"

#include "FrontEnd/Manager/framework/controls/KeypadDlgs.h"
#include "FrontEnd/Manager/trading/carded/CteListFile.h"
#include "Platform/Core/File.h"
#include "Platform/Gui/CommonDialogs.h"

#include <fstream>
#include <iterator>

namespace {

using namespace carded_test;

// The entries in the combo's own order, narrowed so that they compare with plain literals.
std::vector<std::string> Items(const CComboBox& combo)
{
    std::vector<std::string> items;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString item;
        combo.GetLBText(i, item);
        items.push_back(std::string(CStringA(item).GetString()));
    }
    return items;
}

// The same for list boxes. It also reads the editor's check list, whose check marks are tested
// apart.
std::vector<std::string> Items(const CListBox& list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString item;
        list.GetText(i, item);
        items.push_back(std::string(CStringA(item).GetString()));
    }
    return items;
}

// A file dialog answered with a path.
INT_PTR AnswerFileDialog(CDialog* dialog, const std::string& path)
{
    // The path goes straight into the dialog's file buffer, as if it had been picked. The buffer
    // must hold the path and its terminator: a path of 10 characters needs nMaxFile of at least
    // 11, and with 10 the answer is IDCANCEL.
    auto* files = dynamic_cast<CFileDialog*>(dialog);
    if (files == nullptr || files->m_ofn.lpstrFile == nullptr || files->m_ofn.nMaxFile <= path.size())
        return IDCANCEL;
    const CString wide(path.c_str());
    // The extra one copies the terminating null.
    std::copy(wide.GetString(), wide.GetString() + wide.GetLength() + 1, files->m_ofn.lpstrFile);
    return IDOK;
}

class CardedLists : public CardedWindow {
protected:
    // The raw content of a file in the test's folder. A file that cannot be opened gives an empty
    // string, just as an empty file does.
    std::string Bytes(const char* name) const
    {
        std::ifstream in(H.Folder + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Reads the list's own file through the product's reader: kind 1 is the symbols, kind 2 the
    // contras. The reader's answer is dropped, so a caller sees only the entries it delivered.
    std::vector<CCteListEntry> Entries(int kind) const
    {
        std::vector<CCteListEntry> entries;
        ReadCteListFile(CteListFileName(kind), entries);
        return entries;
    }
};

TEST_F(CardedLists, TheListFilesFillThePickListsByTheirFlagsAndAChoiceFillsTheTicket)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    // Three good lines surround three bad ones: "GHI" has no flag, ",1" has no text, and the 600
    // X's are too long. JKL comes last to prove that reading goes on after the bad lines.
    const CString symbols = CString(L"ABC,1\nABD,0\nGHI\n,1\n") + CString(L'X', 600) + L",1\nJKL,1\n";
    ASSERT_TRUE(WriteUnicodeTextFile(CteListFileName(1), symbols));
    ASSERT_TRUE(WriteUnicodeTextFile(CteListFileName(2), CString(L"AB/12,1\nCD/3,0\n")));
    // The files have to be on disk before this, because the expectations below look at the lists
    // just as the window opened with them.
    CCardedTeFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CCardedTeView& view = *frame->View();
    EXPECT_EQ(Items(view.m_SymbolCombo), (std::vector<std::string>{"ABC", "ABD", "JKL"}))
        << "a line without a flag or a text, or too long, is skipped";
    EXPECT_EQ(Items(view.m_SymbolList), (std::vector<std::string>{"ABC", "JKL"})) << "only the flagged";
    EXPECT_EQ(Items(view.m_ContraCombo), (std::vector<std::string>{"AB/12", "CD/3"}));
    EXPECT_EQ(Items(view.m_ContraList), (std::vector<std::string>{"AB/12"}));

    // A symbol chosen from the list is the ticket's, and its quote is asked.
    const int asked = view.QuoteRequests;
    // Index 1 is JKL here but ABD in the combo, so the expected text proves that the flagged list
    // was used. SetCurSel sends no notification to the parent, hence the LBN_SELCHANGE by hand.
    view.m_SymbolList.SetCurSel(1);
    view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CTE_SYMBOL_LIST, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(view.m_SymbolList.GetSafeHwnd()));
    EXPECT_EQ(Narrow(Text(view.m_SymbolCombo)), "JKL");
    EXPECT_EQ(Narrow(view.m_Symbol), "JKL");
    EXPECT_EQ(view.QuoteRequests, asked + 1) << "asked once";
    view.m_ContraList.SetCurSel(0);
    view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CTE_CONTRA_LIST, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(view.m_ContraList.GetSafeHwnd()));
    EXPECT_EQ(Narrow(Text(view.m_ContraCombo)), "AB/12");
}

// One editor session goes through every button in turn, and each step builds on the list the step
// before left. The file is compared before and after OK, and two shorter sessions then cover
// leaving without OK and emptying the list.
TEST_F(CardedLists, TheEditorAddsRemovesImportsExportsAndWritesItsFileOnlyOnOk)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    ASSERT_TRUE(WriteUnicodeTextFile(CteListFileName(1), CString(L"IBM,1\n")));
    CCardedTeFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CCardedTeView& view = *frame->View();
    // Written relative to the current directory and later picked through H.Folder, so the two must
    // be the same place. IBM is in it with flag 0, against 1 in the list's own file, which shows
    // later whose flag won.
    ASSERT_TRUE(WriteUnicodeTextFile(L".\\import.txt", CString(L"MSFT,1\nORCL,0\nIBM,0\n")));

    const bool shown = RunDialog<CCteListDlg>(view, ID_CTE_SYMBOL_LIST, IDD_CTE_LIST, [&](CCteListDlg& dialog) {
        EXPECT_EQ(Narrow(Text(dialog)), "Symbol List");
        EXPECT_EQ(Items(dialog.m_List), (std::vector<std::string>{"IBM"}));
        EXPECT_EQ(dialog.m_List.GetCheck(0), 1);

        // Enter adds the edit's text (sorted, unchecked) and keeps the dialog.
        dialog.m_Edit.SetWindowText(_T("AAPL"));
        // The Add button's state is refreshed on idle, so each change of the edit or the selection
        // is followed by this message before the button is checked.
        dialog.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_CTE_LIST_ADD)->IsWindowEnabled());
        // A simulated key goes to the window with the focus, so the dialog is activated and its
        // edit focused first. The pumping before and after lets the focus change and then the key
        // be handled.
        dialog.SetActiveWindow();
        dialog.m_Edit.SetFocus();
        qel::gui::PumpPending();
        qel::gui::SimulateKeyStroke(VK_RETURN, 0, L"\r");
        qel::gui::PumpPending();
        // IDOK is the command that Enter stands for in a dialog. Sent once more directly, it must
        // neither close the editor nor list AAPL a second time.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_TRUE(dialog.IsWindowVisible()) << "Enter never closes the editor";
        EXPECT_EQ(Items(dialog.m_List), (std::vector<std::string>{"AAPL", "IBM"}));
        EXPECT_EQ(dialog.m_List.GetCheck(0), 0);

        // A text listed in any case is refused.
        dialog.m_Edit.SetWindowText(_T("ibm"));
        // The box opens and is answered inside the SendMessage below, so its answer has to be
        // queued beforehand.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CTE_LIST_ADD, BN_CLICKED), 0);
        EXPECT_NE(BoxTexts().find("Item is already on list."), std::string::npos);
        EXPECT_EQ(dialog.m_List.GetCount(), 2);

        // The buttons follow the edit, the selection and the list.
        dialog.m_Edit.SetWindowText(_T("  "));
        dialog.m_List.SetCurSel(-1);
        dialog.SendMessage(WM_KICKIDLE);
        EXPECT_FALSE(dialog.GetDlgItem(IDC_CTE_LIST_ADD)->IsWindowEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(IDC_CTE_LIST_REMOVE)->IsWindowEnabled());
        EXPECT_TRUE(dialog.GetDlgItem(IDC_CTE_LIST_REMOVE_ALL)->IsWindowEnabled());
        dialog.m_List.SetCurSel(0);
        dialog.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_CTE_LIST_REMOVE)->IsWindowEnabled());
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CTE_LIST_REMOVE, BN_CLICKED), 0);
        EXPECT_EQ(Items(dialog.m_List), (std::vector<std::string>{"IBM"}));

        // The on-screen keyboard's text is added.
        OtherDialog = [&](CDialog* pad) -> INT_PTR {
            // The keypad is not a CCteListDlg, so RunDialog's hook passes it on to OtherDialog.
            // The text is set as if typed, and IDOK makes the editor take it.
            auto* keypad = dynamic_cast<CKeypadDlg*>(pad);
            if (keypad == nullptr)
                return IDCANCEL;
            keypad->m_strText = _T("CSCO");
            return IDOK;
        };
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CTE_LIST_KEYPAD, BN_CLICKED), 0);
        OtherDialog = nullptr;
        EXPECT_EQ(Items(dialog.m_List), (std::vector<std::string>{"CSCO", "IBM"}));
        // CSCO sorts before IBM, so index 0 removes it and leaves IBM alone, as before the keypad.
        dialog.m_List.SetCurSel(0);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CTE_LIST_REMOVE, BN_CLICKED), 0);

        // The editor drawn.
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(
            dialog.GetSafeHwnd(), qel::Utf8ToWide(trading_test::PngNextToTests("carded-symbol-list.png").c_str())));

        // Load... replaces the entries; Save... exports them; neither
        // touches the list's own file.
        OtherDialog = [&](CDialog* files) { return AnswerFileDialog(files, H.Folder + "/import.txt"); };
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CTE_LIST_LOAD, BN_CLICKED), 0);
        // The file has MSFT, ORCL, IBM, and the list shows them sorted. IBM appears once, since
        // the old entries are replaced and not merged.
        EXPECT_EQ(Items(dialog.m_List), (std::vector<std::string>{"IBM", "MSFT", "ORCL"}));
        OtherDialog = [&](CDialog* files) { return AnswerFileDialog(files, H.Folder + "/export.txt"); };
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CTE_LIST_SAVE, BN_CLICKED), 0);
        OtherDialog = nullptr;
        // The file still has IBM flagged although the dialog now holds it unflagged: loading
        // changed the dialog only.
        EXPECT_EQ(Entries(1), (std::vector<CCteListEntry>{{L"IBM", true}}));

        // The OK button has an id of its own, because IDOK is what Enter sends and that must keep
        // the editor open.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CTE_LIST_OK, BN_CLICKED), 0);
        // A closed editor is no longer visible, so this answers true and the command sees IDOK,
        // which makes the view reload.
        return !dialog.IsWindowVisible();
    });
    ASSERT_TRUE(shown);
    std::vector<CCteListEntry> exported;
    ASSERT_TRUE(ReadCteListFile(L".\\export.txt", exported));
    // The entries are expected in the list's sorted order, with the flags of the import file. IBM
    // went from true to false, and only MSFT is flagged, so it alone shows in the view's flagged
    // list below.
    const std::vector<CCteListEntry> imported = {{L"IBM", false}, {L"MSFT", true}, {L"ORCL", false}};
    EXPECT_EQ(exported, imported);
    EXPECT_EQ(Entries(1), imported) << "Load then OK imports the list";
    EXPECT_EQ(Items(view.m_SymbolCombo), (std::vector<std::string>{"IBM", "MSFT", "ORCL"})) << "the view reloads";
    EXPECT_EQ(Items(view.m_SymbolList), (std::vector<std::string>{"MSFT"}));

    // Cancel writes nothing; "Remove All" and OK leave the mark alone.
    RunDialog<CCteListDlg>(view, ID_CTE_CONTRA_LIST, IDD_CTE_LIST, [&](CCteListDlg& dialog) {
        EXPECT_EQ(Narrow(Text(dialog)), "Contra List");
        dialog.m_Edit.SetWindowText(_T("AB/12"));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CTE_LIST_ADD, BN_CLICKED), 0);
        // False without pressing OK makes the hook answer IDCANCEL, so the added AB/12 is dropped
        // with the dialog.
        return false;
    });
    EXPECT_TRUE(Bytes("$QelCteContra.dat").empty()) << "no file without OK";
    RunDialog<CCteListDlg>(view, ID_CTE_SYMBOL_LIST, IDD_CTE_LIST, [&](CCteListDlg& dialog) {
        // The question is asked before anything is removed, and IDYES lets it go ahead.
        qel::gui::QueueMessageBoxAnswer(IDYES);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CTE_LIST_REMOVE_ALL, BN_CLICKED), 0);
        EXPECT_NE(BoxTexts().find("Remove all items from the list?"), std::string::npos);
        EXPECT_EQ(dialog.m_List.GetCount(), 0);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CTE_LIST_OK, BN_CLICKED), 0);
        return true;
    });
    // An emptied list still leaves a file of two bytes, the little-endian UTF-16 mark, whereas the
    // cancelled contra list above left nothing to read.
    EXPECT_EQ(Bytes("$QelCteSym.dat"), std::string("\xFF\xFE", 2)) << "the byte-order mark alone";
    EXPECT_EQ(view.m_SymbolCombo.GetCount(), 0);
}

// Follows the default quantity through the sections, with a different number at each step (500, 7,
// 11, 9) so that every value read back tells which window wrote it. "CardedTe-0" is the template a
// new window reads, and "CardedTe-" with a higher number belongs to a window of a layout.
TEST_F(CardedLists, TheDefaultsAndAcronymsRoundTripThroughTheSectionsOfClosingAndLayouts)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    ASSERT_TRUE(WriteUnicodeTextFile(CteListFileName(1), CString(L"IBM,0\nAAPL,1\n")));
    ASSERT_TRUE(WriteUnicodeTextFile(CteListFileName(2), CString(L"AB/12,0\n")));
    CCardedTeFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CCardedTeView& view = *frame->View();
    // The acronyms come from no list file. They are put into the view's combo directly, and the
    // section written below takes them from there.
    view.m_AcronymCombo.AddString(_T("QQ"));
    view.m_AcronymCombo.AddString(_T("RR"));

    // The settings dialog: its lists, and the five defaults on OK, which the
    // ticket takes at its next reset.
    const bool shown = RunDialog<CCteSettings>(view, ID_CTE_SETTINGS, IDD_CTE_SETTINGS, [&](CCteSettings& dialog) {
        EXPECT_EQ(Narrow(Text(dialog)), "Carded Trade Entry Settings");
        EXPECT_EQ(dialog.m_AccountCombo.GetCount(), 4);
        // The settings show the entries in file order, IBM before AAPL, where the editor would
        // sort them. IBM appears in spite of its flag 0.
        EXPECT_EQ(Items(dialog.m_SymbolCombo), (std::vector<std::string>{"IBM", "AAPL"})) << "flags ignored";
        EXPECT_EQ(Items(dialog.m_ContraCombo), (std::vector<std::string>{"AB/12"}));
        dialog.m_QtyEdit.SetWindowText(_T("500"));
        dialog.m_SymbolCombo.SetWindowText(_T("IBM"));
        dialog.m_ContraCombo.SetWindowText(_T("AB/12"));
        dialog.m_AcronymCombo.SetWindowText(_T("QQ"));
        // The search from -1 covers the whole list. The account is selected by its index, while
        // the other fields take plain text.
        dialog.m_AccountCombo.SetCurSel(dialog.m_AccountCombo.FindStringExact(-1, _T("DEMO-A3")));
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(
            dialog.GetSafeHwnd(), qel::Utf8ToWide(trading_test::PngNextToTests("carded-settings.png").c_str())));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return true;
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(Narrow(view.m_DefQty), "500");
    EXPECT_EQ(Narrow(view.m_DefAcct), "DEMO-A3");
    // OK stores the defaults in the view's members only. The controls get them from the Clear
    // command below, which resets the ticket.
    EXPECT_TRUE(Text(view.m_QtyEdit).IsEmpty()) << "the form is not changed at once";
    view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CTE_CLEAR, BN_CLICKED), 0);
    EXPECT_EQ(Narrow(Text(view.m_QtyEdit)), "500");
    EXPECT_EQ(Narrow(Text(view.m_SymbolCombo)), "IBM");
    EXPECT_EQ(Narrow(Text(view.m_ContraCombo)), "AB/12");
    EXPECT_EQ(Narrow(Text(view.m_AccountCombo)), "DEMO-A3");
    // The price comes back from the peers after the symbol is set, so it has to be waited for.
    ASSERT_TRUE(H.PumpUntil([&] { return !Text(view.m_PriceEdit).IsEmpty(); })) << "the default symbol's price";

    // A layout: the first window writes "CardedTe-1" and the template.
    frame->TabStop = true;
    frame->SaveSettings(1);
    EXPECT_EQ(Ini(_T("CardedTe-1"), _T("DefQty")), "500");
    EXPECT_EQ(Ini(_T("CardedTe-1"), _T("Tabstop")), "1");
    EXPECT_EQ(Ini(_T("CardedTe-1"), _T("Topmost")), "0");
    // Each acronym is followed by a comma, the last one too.
    EXPECT_EQ(Ini(_T("CardedTe-1"), _T("Acronym")), "QQ,RR,");
    EXPECT_EQ(Ini(_T("CardedTe-1"), _T("ControlBars")), "1,1,0,0");
    EXPECT_EQ(Ini(_T("CardedTe-0"), _T("DefQty")), "500");
    EXPECT_EQ(Ini(_T("CardedTe-0"), _T("Tabstop")), "<none>") << "not in a template";
    EXPECT_NE(Ini(_T("CardedTe-0"), _T("WindowPos")), "<none>");

    // A second window of a layout writes its own section only (and the
    // template's position).
    CCardedTeFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Narrow(second->View()->m_DefQty), "500") << "a new window reads the template";
    EXPECT_EQ(Items(second->View()->m_AcronymCombo), (std::vector<std::string>{"QQ", "RR"}));
    // Set on the member directly, without the settings dialog. After the save, 7 may stand in
    // section 2 only, and the template must still have the first window's 500.
    second->View()->m_DefQty = _T("7");
    second->SaveSettings(2);
    EXPECT_EQ(Ini(_T("CardedTe-2"), _T("DefQty")), "7");
    EXPECT_EQ(Ini(_T("CardedTe-0"), _T("DefQty")), "500");

    // Closed by hand, a window overwrites the template.
    second->SendMessage(WM_CLOSE);
    // The closing is left to finish before the section is read.
    qel::gui::PumpPending();
    EXPECT_EQ(Ini(_T("CardedTe-0"), _T("DefQty")), "7");
    // The second window took the account from the template when it opened, and closing wrote it
    // back unchanged along with the new quantity.
    EXPECT_EQ(Ini(_T("CardedTe-0"), _T("DefAcct")), "DEMO-A3");

    // Closed for a layout: saved under its number (and, as the first, as
    // the template), then gone.
    CCardedTeFrame* third = OpenFromMenu();
    ASSERT_NE(third, nullptr);
    // The id is kept because the frame is gone after SaveAndClose, and its pointer must not be
    // used any more. The lookup by id then has to find nothing.
    const int token = third->GetFrameId();
    third->View()->m_DefQty = _T("11");
    third->SaveAndClose(1);
    qel::gui::PumpPending();
    EXPECT_EQ(H.Global->FindFrameById(token), nullptr);
    EXPECT_EQ(Ini(_T("CardedTe-1"), _T("DefQty")), "11");
    EXPECT_EQ(Ini(_T("CardedTe-0"), _T("DefQty")), "11");

    // Closed without saving, nothing is written.
    view.m_DefQty = _T("9");
    frame->CloseFrame();
    qel::gui::PumpPending();
    EXPECT_EQ(Ini(_T("CardedTe-0"), _T("DefQty")), "11");
}

} // namespace
