// The highlighted makers and maker colours dialogs: the makers file read and
// written, rows added, replaced and deleted, the maps changed only on OK.
#include "LevelTwoFixture.h"

#include "../MakerDialogsTestSupport.h"

#include "FrontEnd/Manager/trading/leveltwo/L2MakerDialogs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/WindowTesting.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>

namespace {

using dlgtest::Narrow;
using namespace makerdlg_test;

// Holds the two maps that the dialogs edit. A test fills them, constructs a dialog on them, works
// its controls inside dlgtest::RunModal, and then compares MakersMap or ColoursMap with what OK or
// Cancel should have left. The map values are raw heap pointers, released in TearDown.
class MakerDialogs : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        InitCommonControls(); // the list control's class, as the program's start registers it
        // The queued answers live outside the fixture, so they are cleared before and after each
        // test; one left over would otherwise answer another test's file dialog.
        qel::gui::ClearFileDialogAnswers();
    }
    void TearDown() override
    {
        // The maps store pointers and do not delete what these point to, so the lists and colour
        // pairs have to be freed explicitly, including those a dialog put there on OK.
        FreeSymbolMakers(SymbolMakers);
        FreeMakerColors(MakerColors);
        qel::gui::ClearFileDialogAnswers();
        DialogFixture::TearDown();
    }
    void WriteBytes(const std::string& name, const std::string& bytes) const
    {
        // Binary mode keeps the UTF-16 bytes as given, with no newline translation. The temporary
        // stream closes at the end of the statement, so the file is complete before anything reads
        // it.
        std::ofstream(Folder + "/" + name, std::ios::binary) << bytes;
    }
    // The map takes over the new list, which TearDown frees. Set a symbol once per test: SetAt on
    // an existing key replaces the pointer without deleting the earlier list.
    void SetMakers(LPCTSTR symbol, std::initializer_list<LPCTSTR> makers)
    {
        auto* list = new CStringList;
        for (LPCTSTR maker : makers)
            list->AddTail(maker);
        SymbolMakers.SetAt(symbol, list);
    }
    // The map as "symbol=maker,maker".
    std::map<std::string, std::string> MakersMap() const
    {
        std::map<std::string, std::string> out;
        // GetNextAssoc moves pos on and makes it null after the last pair, so the loop has no step
        // of its own. The hash map's order does not matter, because the std::map sorts by symbol.
        for (POSITION pos = SymbolMakers.GetStartPosition(); pos != nullptr;) {
            CString symbol;
            CStringList* list = nullptr;
            SymbolMakers.GetNextAssoc(pos, symbol, list);
            std::string makers;
            // The makers keep their list order, so {"NSDQ", "EDGX"} gives "NSDQ,EDGX" and a
            // changed order would fail a comparison.
            for (POSITION at = list->GetHeadPosition(); at != nullptr;)
                makers += (makers.empty() ? "" : ",") + Narrow(list->GetNext(at));
            out[Narrow(symbol)] = makers;
        }
        return out;
    }
    // Copies each pair by value as {background, text}, so the result can be compared whatever
    // later happens to the COLORPAIR objects.
    std::map<std::string, std::pair<COLORREF, COLORREF>> ColoursMap() const
    {
        std::map<std::string, std::pair<COLORREF, COLORREF>> out;
        for (POSITION pos = MakerColors.GetStartPosition(); pos != nullptr;) {
            CString maker;
            COLORPAIR* pair = nullptr;
            MakerColors.GetNextAssoc(pos, maker, pair);
            out[Narrow(maker)] = {pair->Back, pair->Text};
        }
        return out;
    }
    // Gives "symbol|makers" for a row with text in its second column and the first column alone
    // otherwise, so it serves both dialogs: "MSFT|ARCA" for makers, "ARCA" for colours.
    static std::vector<std::string> Rows(const CListCtrl& list)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list.GetItemCount(); ++i) {
            std::string row = Narrow(list.GetItemText(i, 0));
            if (CString makers = list.GetItemText(i, 1); !makers.IsEmpty())
                row += "|" + Narrow(makers);
            rows.push_back(row);
        }
        return rows;
    }
    // The third argument is the mask of states to change. This selects the row but sends no
    // NM_CLICK, so whatever the dialog does on a click has to be triggered separately.
    static void SelectRow(CListCtrl& list, int row) { list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); }
    // Must be called before the click that opens the file dialog, as the answer has to be waiting
    // by then. With ok false the dialog counts as cancelled, even though a path is supplied.
    static void QueueFile(const std::string& path, bool ok = true)
    {
        qel::gui::FileDialogAnswer answer;
        answer.ok = ok;
        answer.paths.push_back(CString(path.c_str()));
        qel::gui::QueueFileDialogAnswer(answer);
    }

    // The dialogs are constructed on these members and write to them on OK, so a test sees the
    // result here after RunModal.
    SymbolMakerMap SymbolMakers;
    MakerColorMap MakerColors;
};

TEST_F(MakerDialogs, MakersFileLinesAreReadWithinTheirLimits)
{
    // These three probe the length limits: a line of 2004 characters and a symbol of 800 are
    // dropped whole, not cut short, while a symbol of 767 is still read.
    const std::wstring longLine = L"IBM," + std::wstring(2000, L'A');
    const std::wstring longSymbol = std::wstring(800, L'S') + L",ARCA";
    const std::wstring widest = std::wstring(767, L'S') + L",ARCA";
    // Of the ten lines only three are kept: MSFT, "*" and the 767-character symbol. The others
    // lack a comma, a symbol or makers, are blank, are too long, or hold a "~". The last line ends
    // in a bare "\n", which is accepted as well.
    WriteBytes("makers.txt", Utf16(L"MSFT,ARCA,NSDQ,EDGX\r\nNOCOMMA\r\n,ARCA\r\nIBM,\r\n\r\n" + longLine + L"\r\n"
                                   + longSymbol + L"\r\n*,BATS\r\nIBM,AR~CA\r\n" + widest + L"\n"));
    std::vector<CSymbolMakersLine> lines;
    // Dropped lines do not make the read fail; false is for a file that cannot be opened, as with
    // missing.txt below.
    ASSERT_TRUE(ReadSymbolMakersFile(_T("makers.txt"), lines));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Narrow(lines[0].Symbol), "MSFT");
    EXPECT_EQ(Narrow(lines[0].Makers), "ARCA,NSDQ,EDGX") << "one row holding all three";
    EXPECT_EQ(Narrow(lines[1].Symbol), "*");
    EXPECT_EQ(lines[2].Symbol.GetLength(), 767) << "the longest symbol part read";
    EXPECT_FALSE(ReadSymbolMakersFile(_T("missing.txt"), lines));
}

TEST_F(MakerDialogs, MakersFileRoundTripsWithoutBlanks)
{
    // The blank after the comma in "ARCA, NSDQ" is left out of the file, so reading it back gives
    // "ARCA,NSDQ" rather than the text passed in.
    ASSERT_TRUE(WriteSymbolMakersFile(_T("out.txt"), {{_T("MSFT"), _T("ARCA, NSDQ")}, {_T("*"), _T("EDGX")}}));
    EXPECT_EQ(ReadFile("out.txt"), Utf16(L"MSFT,ARCA,NSDQ\r\n*,EDGX\r\n"));
    std::vector<CSymbolMakersLine> lines;
    ASSERT_TRUE(ReadSymbolMakersFile(_T("out.txt"), lines));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Narrow(lines[0].Makers), "ARCA,NSDQ");
    // The folder does not exist, so the file cannot be created and the function reports this by
    // its return value.
    EXPECT_FALSE(WriteSymbolMakersFile(_T("no-such-folder/out.txt"), lines));
}

TEST_F(MakerDialogs, HighlightedMakersChangeTheMapOnlyOnOk)
{
    SetMakers(_T("MSFT"), {_T("ARCA")});
    SetMakers(_T("IBM"), {_T("NSDQ"), _T("EDGX")});
    // Taken before the first dialog opens, to compare with the map after Cancel.
    const auto before = MakersMap();
    CL2SymMakersDlg cancelled(SymbolMakers);
    dlgtest::RunModal(cancelled, [&] {
        // MSFT was set first, yet IBM is listed first: rows are sorted by symbol.
        EXPECT_EQ(Rows(cancelled.List), (std::vector<std::string>{"IBM|NSDQ,EDGX", "MSFT|ARCA"}));
        SelectRow(cancelled.List, 0);
        dlgtest::Click(cancelled, IDC_L2SM_DELETE);
        Press(cancelled, IDC_L2SM_DELETE_ALL, IDYES);
        EXPECT_EQ(cancelled.List.GetItemCount(), 0);
        dlgtest::Click(cancelled, IDCANCEL);
    });
    EXPECT_EQ(MakersMap(), before);

    // Starts from the same map, which Cancel left with both symbols.
    CL2SymMakersDlg dialog(SymbolMakers);
    dlgtest::RunModal(dialog, [&] {
        EXPECT_FALSE(Enabled(dialog, IDC_L2SM_ADD));
        struct Entry {
            LPCTSTR symbol, makers;
            std::vector<std::string> boxes;
        };
        // Each entry lists the message boxes its Add should raise. " * " is trimmed to "*", and an
        // existing symbol is replaced without a question. A comma is refused in a symbol, since
        // "A,B" with ARCA would read as A with makers B and ARCA; among the makers it is the
        // separator and so allowed.
        const Entry entries[] = {
            {_T(" * "), _T("ARCA, NSDQ"), {}},
            {_T("MSFT"), _T("BATS"), {}}, // replaces MSFT's makers
            {_T("  "), _T("ARCA"), {"Highlighted Makers|Please enter a symbol."}},
            {_T("AAPL"), _T("   "), {"Highlighted Makers|Please enter one or more market makers."}},
            // Texts that would break the window's "~symbol,maker," records.
            {_T("A~B"), _T("ARCA"), {"Highlighted Makers|A symbol cannot hold \",\", \"~\" or control characters."}},
            {_T("A,B"), _T("ARCA"), {"Highlighted Makers|A symbol cannot hold \",\", \"~\" or control characters."}},
            {_T("AAPL"), _T("ARCA,~X"), {"Highlighted Makers|Market makers cannot hold \"~\" or control characters."}},
        };
        for (const Entry& e : entries) {
            SCOPED_TRACE(Narrow(e.symbol));
            dialog.SymbolBox.SetWindowText(e.symbol);
            dialog.MakersBox.SetWindowText(e.makers);
            // Holds even for entries of blanks alone: the button goes by the text being present,
            // and the trimming and checks come with the click.
            EXPECT_TRUE(Enabled(dialog, IDC_L2SM_ADD));
            EXPECT_EQ(Press(dialog, IDC_L2SM_ADD), e.boxes);
        }
        // The refused entries left no rows. The list keeps "ARCA, NSDQ" as typed, blank included;
        // the blank goes only when OK builds the map.
        EXPECT_EQ(Rows(dialog.List), (std::vector<std::string>{"*|ARCA, NSDQ", "IBM|NSDQ,EDGX", "MSFT|BATS"}));
        // A click copies the row into the entries.
        SelectRow(dialog.List, 1);
        // SelectRow raises no click notification, so one is built by hand for row 1, IBM, and sent
        // to the dialog, as the list control would send it to its parent.
        NMITEMACTIVATE click{};
        click.hdr.hwndFrom = dialog.List.GetSafeHwnd();
        click.hdr.idFrom = IDC_L2SM_LIST;
        click.hdr.code = NM_CLICK;
        click.iItem = 1;
        dialog.SendMessage(WM_NOTIFY, IDC_L2SM_LIST, reinterpret_cast<LPARAM>(&click));
        EXPECT_EQ(Narrow(dlgtest::TextOf(dialog, IDC_L2SM_SYMBOL)), "IBM");
        EXPECT_EQ(Narrow(dlgtest::TextOf(dialog, IDC_L2SM_MAKERS)), "NSDQ,EDGX");
        EXPECT_TRUE(Enabled(dialog, IDC_L2SM_DELETE));
        dlgtest::Click(dialog, IDC_L2SM_DELETE);
        // Deleting the row also empties the entries and leaves no selection, which disables Delete
        // again.
        EXPECT_EQ(Narrow(dlgtest::TextOf(dialog, IDC_L2SM_SYMBOL)), "");
        EXPECT_FALSE(Enabled(dialog, IDC_L2SM_DELETE));
        // Rows that repeat a symbol (from a file): the later one wins.
        const int repeat = dialog.List.InsertItem(dialog.List.GetItemCount(), _T("MSFT"));
        // Put straight into the list, past Add's checks. On OK this row replaces the earlier MSFT
        // with BATS, and its empty and repeated makers are dropped: "ARCA,,ARCA,EDGX" becomes
        // "ARCA,EDGX".
        dialog.List.SetItemText(repeat, 1, _T("ARCA,,ARCA,EDGX"));
        dlgtest::Click(dialog, IDOK);
    });
    EXPECT_EQ(MakersMap(), (std::map<std::string, std::string>{{"*", "ARCA,NSDQ"}, {"MSFT", "ARCA,EDGX"}}));
}

// The trader's own keys and clicks: the entries typed (the makers in
// capitals) and entered with Enter, which is Add's; a row clicked back into
// the entries; the Delete key in the list.
TEST_F(MakerDialogs, HighlightedMakersAreTypedClickedAndDeletedByKey)
{
    // Sends one keystroke per character and pumps after each, so the focused box handles it before
    // the next. A letter's virtual key is its capital's code, so 'i' (105) minus 32 gives 'I'
    // (73); the comma has a key code of its own. Other characters are passed as they are, which
    // suits digits and capitals but not other punctuation.
    const auto type = [](const wchar_t* text) {
        for (const wchar_t* c = text; *c != 0; ++c) {
            const wchar_t typed[2] = {*c, 0};
            const UINT vk = *c == L',' ? VK_OEM_COMMA : (*c >= L'a' && *c <= L'z' ? *c - 32 : *c);
            qel::gui::SimulateKeyStroke(vk, 0, typed);
            qel::gui::PumpPending();
        }
    };
    SetMakers(_T("MSFT"), {_T("ARCA")});
    CL2SymMakersDlg dialog(SymbolMakers);
    dlgtest::RunModal(dialog, [&] {
        // Keystrokes go to the window with the focus, so each box is focused before its text is
        // typed.
        dialog.SymbolBox.SetFocus();
        type(L"ibm");
        dialog.MakersBox.SetFocus();
        type(L"nsdq,edgx");
        dialog.SendMessage(WM_KICKIDLE, 0, 0); // the modal loop's idle update, which enables Add
        qel::gui::SimulateKeyStroke(VK_RETURN, 0, L"\r");
        qel::gui::PumpPending();
        ASSERT_TRUE(dialog.IsWindowVisible()) << "Enter adds the row, it does not close the dialog";
        EXPECT_EQ(Rows(dialog.List), (std::vector<std::string>{"IBM|NSDQ,EDGX", "MSFT|ARCA"}));
        // Just the "|" means that both boxes are empty after the Add.
        EXPECT_EQ(Narrow(dlgtest::TextOf(dialog, IDC_L2SM_SYMBOL)) + "|" + Narrow(dlgtest::TextOf(dialog, IDC_L2SM_MAKERS)), "|");
        // The focus returns to the symbol, ready for the next row to be typed.
        EXPECT_EQ(CWnd::GetFocus(), &dialog.SymbolBox);

        CRect row;
        // Row 1 is MSFT, since IBM sorts before it. The rectangle is in the list's client
        // coordinates and is converted because the simulated click takes a screen point.
        ASSERT_TRUE(dialog.List.GetItemRect(1, &row, LVIR_LABEL));
        dialog.List.ClientToScreen(&row);
        qel::gui::SimulateClick(row.CenterPoint());
        qel::gui::PumpPending();
        EXPECT_EQ(Narrow(dlgtest::TextOf(dialog, IDC_L2SM_SYMBOL)), "MSFT");
        EXPECT_EQ(Narrow(dlgtest::TextOf(dialog, IDC_L2SM_MAKERS)), "ARCA");

        // The click must have moved the focus to the list, or the Delete key would go to an entry
        // box instead.
        ASSERT_EQ(CWnd::GetFocus(), &dialog.List);
        qel::gui::SimulateKeyStroke(VK_DELETE);
        qel::gui::PumpPending();
        EXPECT_EQ(Rows(dialog.List), std::vector<std::string>{"IBM|NSDQ,EDGX"});
        EXPECT_EQ(Narrow(dlgtest::TextOf(dialog, IDC_L2SM_SYMBOL)), "");
        dlgtest::Click(dialog, IDOK);
    });
    EXPECT_EQ(MakersMap(), (std::map<std::string, std::string>{{"IBM", "NSDQ,EDGX"}}));
}

TEST_F(MakerDialogs, HighlightedMakersLoadAndSaveTheirFile)
{
    SetMakers(_T("MSFT"), {_T("ARCA")});
    // One usable line and one without a comma, so a load should give a single row; none.txt has no
    // usable line at all.
    WriteBytes("good.txt", Utf16(L"IBM,NSDQ,EDGX\r\nbad line\r\n"));
    WriteBytes("none.txt", Utf16(L"no comma\r\n"));
    CL2SymMakersDlg dialog(SymbolMakers);
    dlgtest::RunModal(dialog, [&] {
        QueueFile(Folder + "/good.txt", false);
        dlgtest::Click(dialog, IDC_L2SM_LOAD);
        EXPECT_EQ(Rows(dialog.List), std::vector<std::string>{"MSFT|ARCA"}) << "the file dialog cancelled";

        QueueFile(Folder + "/good.txt");
        dlgtest::Click(dialog, IDC_L2SM_LOAD);
        // MSFT is gone: loading replaces the rows and does not merge with them.
        EXPECT_EQ(Rows(dialog.List), std::vector<std::string>{"IBM|NSDQ,EDGX"});

        dialog.SymbolBox.SetWindowText(_T("*"));
        // The blank is deliberate: the saved file is expected to hold "*,ARCA,BATS".
        dialog.MakersBox.SetWindowText(_T("ARCA, BATS"));
        dlgtest::Click(dialog, IDC_L2SM_ADD);
        QueueFile(Folder + "/saved.txt");
        EXPECT_EQ(Press(dialog, IDC_L2SM_SAVE), std::vector<std::string>{});
        QueueFile(Folder + "/no-folder/saved.txt");
        EXPECT_EQ(Press(dialog, IDC_L2SM_SAVE),
                  std::vector<std::string>{"Error|Could not open " + Folder + "/no-folder/saved.txt for writing"});

        QueueFile(Folder + "/none.txt");
        dlgtest::Click(dialog, IDC_L2SM_LOAD);
        EXPECT_EQ(dialog.List.GetItemCount(), 0) << "a readable file replaces every row";
        dlgtest::Click(dialog, IDCANCEL);
    });
    // Save wrote the list's rows as they stood at that moment, so neither the later load of
    // none.txt nor Cancel affects the file.
    EXPECT_EQ(ReadFile("saved.txt"), Utf16(L"*,ARCA,BATS\r\nIBM,NSDQ,EDGX\r\n"));
    // The records follow the order in which the dialogs opened: 0 the cancelled load, 1 the load
    // of good.txt, 2 the save, 3 the save that failed, 4 the last load. Index 0 therefore stands
    // for opening and index 3 for saving.
    const std::vector<qel::gui::FileDialogRecord> records = qel::gui::TakeFileDialogRecords();
    ASSERT_GE(records.size(), 4u);
    EXPECT_TRUE(records[0].open);
    EXPECT_NE(records[0].flags & OFN_FILEMUSTEXIST, 0u);
    EXPECT_FALSE(records[3].open);
    EXPECT_NE(records[3].flags & OFN_OVERWRITEPROMPT, 0u);
    // Loading changes only the rows; after Cancel the map still holds its first entry.
    EXPECT_EQ(MakersMap(), (std::map<std::string, std::string>{{"MSFT", "ARCA"}}));
}

TEST_F(MakerDialogs, MakerColoursChangeTheMapOnlyOnOk)
{
    MakerColors.SetAt(_T("ARCA"), new COLORPAIR{RGB(255, 0, 0), RGB(255, 255, 255)});
    // An entry under an empty maker, to show that it is hidden in the list, survives Cancel and
    // disappears on OK.
    MakerColors.SetAt(_T(""), new COLORPAIR{1, 2});
    CL2MakerColorsDlg cancelled(MakerColors);
    ASSERT_EQ(dlgtest::RunModal(cancelled, [&] {
        EXPECT_EQ(Rows(cancelled.List), std::vector<std::string>{"ARCA"}) << "an empty maker is not listed";
        cancelled.MakerBox.SetWindowText(_T("NSDQ"));
        dlgtest::Click(cancelled, IDC_L2MC_ADD);
        dlgtest::Click(cancelled, IDCANCEL);
    }), IDCANCEL);
    EXPECT_EQ(ColoursMap().size(), 2u) << "untouched";

    CL2MakerColorsDlg dialog(MakerColors);
    dlgtest::RunModal(dialog, [&] {
        // A new entry starts as white text on blue until the buttons are changed.
        EXPECT_EQ(dialog.BackButton.GetColor(), RGB(0, 0, 255));
        EXPECT_EQ(dialog.TextButton.GetColor(), RGB(255, 255, 255));
        EXPECT_FALSE(Enabled(dialog, IDC_L2MC_ADD));
        dialog.MakerBox.SetWindowText(_T("   "));
        EXPECT_EQ(Press(dialog, IDC_L2MC_ADD), std::vector<std::string>{"Market Maker Colors|Please enter a market maker."});
        // The name is trimmed before the comparison, so " ARCA " is a repeat. This dialog refuses
        // a repeat, whereas the highlighted makers dialog replaces the row.
        dialog.MakerBox.SetWindowText(_T(" ARCA "));
        EXPECT_EQ(Press(dialog, IDC_L2MC_ADD),
                  std::vector<std::string>{"Market Maker Colors|Market maker is already in list."});
        dialog.MakerBox.SetWindowText(_T("AR,CA"));
        EXPECT_EQ(Press(dialog, IDC_L2MC_ADD),
                  std::vector<std::string>{
                      "Market Maker Colors|A market maker cannot hold \",\", \"~\" or control characters."});
        dialog.MakerBox.SetWindowText(_T("EDGX"));
        // The colours are set before Add, which takes them from the two buttons for the new row.
        dialog.BackButton.SetColor(RGB(0, 128, 0));
        dialog.TextButton.SetColor(RGB(0, 0, 0));
        EXPECT_EQ(Press(dialog, IDC_L2MC_ADD), std::vector<std::string>{});
        EXPECT_EQ(Narrow(dlgtest::TextOf(dialog, IDC_L2MC_MAKER)), "");
        EXPECT_EQ(Press(dialog, IDC_L2MC_DELETE_ALL, IDNO),
                  std::vector<std::string>{
                      "Delete All Entries Confirmation|Are you sure you want to delete all of the entries?"});
        EXPECT_EQ(Rows(dialog.List), (std::vector<std::string>{"ARCA", "EDGX"}));
        dialog.MakerBox.SetWindowText(_T("BATS"));
        dlgtest::Click(dialog, IDC_L2MC_ADD);
        // FindRow looks the row up because sorting decides its place; it returns -1 when the maker
        // is not listed, as checked after the deletion.
        SelectRow(dialog.List, dialog.FindRow(_T("BATS")));
        EXPECT_TRUE(Enabled(dialog, IDC_L2MC_DELETE));
        // The Delete key in the list deletes the row.
        MSG key{dialog.List.GetSafeHwnd(), WM_KEYDOWN, VK_DELETE, 0};
        // The message is handed directly to the dialog's filter. TRUE means that the key was dealt
        // with there and would not be dispatched to the list.
        EXPECT_TRUE(dialog.PreTranslateMessage(&key));
        EXPECT_EQ(dialog.FindRow(_T("BATS")), -1);
        dlgtest::Click(dialog, IDOK);
    });
    const auto colours = ColoursMap();
    // The count is two as before, but the entries differ: the empty maker has gone and EDGX has
    // been added.
    ASSERT_EQ(colours.size(), 2u) << "the map rebuilt from the rows";
    EXPECT_EQ(colours.at("ARCA"), std::make_pair(RGB(255, 0, 0), RGB(255, 255, 255)));
    EXPECT_EQ(colours.at("EDGX"), std::make_pair(RGB(0, 128, 0), RGB(0, 0, 0)));
}

TEST_F(MakerDialogs, TheDialogsArePictured)
{
    // Runs the idle update and a full repaint first, so the picture shows the buttons' current
    // state and finished controls.
    const auto grab = [](CWnd& d, const char* name) {
        d.SendMessage(WM_KICKIDLE, 0, 0);
        d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(d.GetSafeHwnd(), qel::Utf8ToWide(leveltwo_test::PngPath(name).c_str())));
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(d.GetSafeHwnd()), 0);
        }
    };
    SetMakers(_T("*"), {_T("ARCA"), _T("NSDQ")});
    SetMakers(_T("MSFT"), {_T("EDGX"), _T("BATS"), _T("IEXG")});
    CL2SymMakersDlg makers(SymbolMakers);
    dlgtest::RunModal(makers, [&] {
        makers.SymbolBox.SetWindowText(_T("AAPL"));
        makers.MakersBox.SetWindowText(_T("ARCA,EDGX"));
        SelectRow(makers.List, 1);
        grab(makers, "highlighted-makers.png");
        dlgtest::Click(makers, IDCANCEL);
    });
    // Added as ARCA, NSDQ, EDGX, but the list sorts them, so the expected colours below follow the
    // order ARCA, EDGX, NSDQ.
    MakerColors.SetAt(_T("ARCA"), new COLORPAIR{RGB(255, 0, 0), RGB(255, 255, 255)});
    MakerColors.SetAt(_T("NSDQ"), new COLORPAIR{RGB(0, 96, 0), RGB(255, 255, 0)});
    MakerColors.SetAt(_T("EDGX"), new COLORPAIR{RGB(230, 230, 230), RGB(0, 0, 0)});
    CL2MakerColorsDlg colours(MakerColors);
    dlgtest::RunModal(colours, [&] {
        colours.MakerBox.SetWindowText(_T("BATS"));
        grab(colours, "maker-colors.png");
        // Each row is painted in its own pair: its text on its background.
        const qel::gui::CWindowImage list = qel::gui::GrabWindow(colours.List.GetSafeHwnd(), TRUE);
        const std::pair<COLORREF, COLORREF> painted[] = {
            {RGB(255, 0, 0), RGB(255, 255, 255)}, // ARCA
            {RGB(230, 230, 230), RGB(0, 0, 0)},   // EDGX
            {RGB(0, 96, 0), RGB(255, 255, 0)},    // NSDQ
        };
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            CRect rect;
            ASSERT_TRUE(colours.List.GetItemRect(row, &rect, LVIR_LABEL));
            // The background must match exactly, but only on more than a third of the label, as
            // the glyphs and their smoothed edges cover the rest. A label of 90 by 15 has 1350
            // pixels, so more than 450 must match.
            EXPECT_GT(list.CountPixels(rect, painted[row].first), rect.Width() * rect.Height() / 3) << "the background";
            // The glyphs are smoothed: count the pixels near the text colour.
            int text = 0;
            // The right and bottom edges of a rectangle lie outside it, hence "<" in both loops.
            for (int y = rect.top; y < rect.bottom; ++y)
                for (int x = rect.left; x < rect.right; ++x) {
                    const COLORREF pixel = list.GetPixel(x, y);
                    const COLORREF want = painted[row].second;
                    // All three channels must be within 79 of the text colour. In each pair at
                    // least one channel differs by more than that, for example 230 for black on
                    // the light grey, so plain background is not counted as text.
                    if (std::abs(GetRValue(pixel) - GetRValue(want)) < 80 && std::abs(GetGValue(pixel) - GetGValue(want)) < 80
                        && std::abs(GetBValue(pixel) - GetBValue(want)) < 80)
                        ++text;
                }
            EXPECT_GT(text, 10) << "the text";
        }
        dlgtest::Click(colours, IDCANCEL);
    });
}

} // namespace
