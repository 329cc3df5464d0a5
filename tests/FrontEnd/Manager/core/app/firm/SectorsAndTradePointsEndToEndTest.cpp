// The sectors file and its dialogs, the trade point form against the
// peers, and the account adjustment form.
#include "FirmFixture.h"

#include "FrontEnd/Manager/core/app/firm/SectorDialogs.h"
#include "FrontEnd/Manager/core/app/firm/TradePointDlgs.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Messages/TradePointMsgs.h"
#include "Platform/Core/File.h"

#include <cstdio>
#include <fstream>
#include <iterator>

using firm_test::Narrow;

namespace {

// Helpers around the sectors file and its list dialog. A test writes the file first, because the
// dialog reads it when it opens, and looks at the file again after OK or Cancel. The trade point
// test uses the same file for its sector lookup.
class SectorsAndTradePoints : public firm_test::FirmEndToEnd {
protected:
    // The sectors file's bytes (the program's ".\\" is its working folder).
    std::string Bytes()
    {
        // Binary mode keeps the byte order mark and line ends as they are on disk. A file that
        // cannot be opened gives an empty string.
        std::ifstream in(qel::ToNativePath(qel::GetWorkingFolder()) + "/$Sectors.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteLines(const std::vector<CString>& lines)
    {
        // The ASSERT ends this helper only; a test whose file was not written fails but runs on.
        ASSERT_TRUE(WriteUnicodeTextLines(qel::firm::SectorsFile, lines));
    }
    // Reads the dialog's entries, not the cells of its list. They are joined with commas like a
    // line of the file, so a comma inside a subsector looks like one more separator.
    static std::vector<std::string> Rows(CSectorListDlg& dialog)
    {
        std::vector<std::string> rows;
        for (const qel::firm::CSector& e : dialog.Rows())
            rows.push_back(Narrow(e.Symbol + L"," + e.Sector + L"," + e.Subsector));
        return rows;
    }
    static void Fill(CEditSectorDlg& form, const wchar_t* symbol, const wchar_t* sector, const wchar_t* subsector)
    {
        form.SetDlgItemText(CEditSectorDlg::SymbolEdit, symbol);
        form.SetDlgItemText(CEditSectorDlg::SectorEdit, sector);
        form.SetDlgItemText(CEditSectorDlg::SubsectorEdit, subsector);
    }
};

} // namespace

// Two runs over one file: the first deletes everything and cancels, the second adds through the
// form and presses OK. The file is compared as bytes after Cancel and as lines after OK.
TEST_F(SectorsAndTradePoints, TheSectorListKeepsItsFileAndRefusesWhatWouldNotReadBack)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // The lines are out of order on purpose. Three are good, one has 600 characters and no comma,
    // and one has an empty sector.
    WriteLines({L"MSFT,Technology,Software", CString(L'X', 600), L"AAPL,Technology,Hardware", L"BAD,,Empty",
                L"IBM,Technology,Services"});
    const std::string before = Bytes();
    const UINT command = AdminCommand(L"Sector List");
    ASSERT_EQ(command, 32862u);

    // Cancel after adds and deletions leaves the file as it was.
    When<CSectorListDlg>([&](CSectorListDlg& dialog) -> INT_PTR {
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"AAPL,Technology,Hardware", "IBM,Technology,Services",
                                                          "MSFT,Technology,Software"}))
            << "the 600-character line and the empty field are skipped";
        // Delete All asks first. Its Yes was queued before the command was sent, as this handler
        // runs inside that call.
        Press(dialog, CSectorListDlg::DeleteAllButton);
        EXPECT_TRUE(dialog.Rows().empty());
        return IDCANCEL;
    });
    qel::gui::QueueMessageBoxAnswer(IDYES);
    H.Frame->SendMessage(WM_COMMAND, command);
    // Without this check, two failed reads would compare equal and the next line would prove
    // nothing.
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(Bytes(), before);
    // Throws away the record of the Delete All question, so that the exact list of boxes in the
    // second run holds its own refusals alone.
    Boxes();

    When<CSectorListDlg>([&](CSectorListDlg& dialog) -> INT_PTR {
        When<CEditSectorDlg>([&](CEditSectorDlg& form) -> INT_PTR {
            EXPECT_EQ(Narrow(firm_test::TextOf(form, IDOK)), "Add");
            Fill(form, L"GE", L"Industrials", L"Conglomerates");
            Press(form, IDOK);
            EXPECT_TRUE(form.IsWindowVisible()) << "Add stays open for the next one";
            // The sector and subsector differ, but the symbol alone decides what is a duplicate.
            Fill(form, L"GE", L"Other", L"Other");
            qel::gui::QueueMessageBoxAnswer(IDOK);
            Press(form, IDOK);
            // Taken without a box, as the duplicate test tells "ge" from "GE".
            Fill(form, L"ge", L"Lower", L"Case");
            Press(form, IDOK);
            // The sector ends at the line's second comma, so one inside it would push the rest
            // into the subsector when read back.
            Fill(form, L"F", L"Autos, trucks", L"Makers");
            qel::gui::QueueMessageBoxAnswer(IDOK);
            Press(form, IDOK);
            // Four entries were tried and two refused. The accepted ones show no box, so the list
            // holds exactly these two, in order.
            EXPECT_EQ(Boxes(), (std::vector<std::string>{"Warning|Symbol GE already exists",
                                                         "Warning|A symbol or sector cannot have ',' in it."}));
            // Adding never closes the form by itself. Cancel ends it but does not take back what
            // was already added to the list.
            Press(form, IDCANCEL);
            return IDCANCEL;
        });
        dialog.OnAdd();
        EXPECT_TRUE(Grab(dialog, "sectors.png"));
        Press(dialog, IDOK);
        return IDOK;
    });
    H.Frame->SendMessage(WM_COMMAND, command);
    const std::string written = Bytes();
    ASSERT_GE(written.size(), 2u);
    // FF FE is the byte order mark of little-endian UTF-16.
    EXPECT_EQ(written.substr(0, 2), std::string("\xFF\xFE", 2));
    std::vector<CString> lines;
    ASSERT_TRUE(ReadUnicodeTextLines(qel::firm::SectorsFile, lines));
    std::vector<std::string> narrow;
    for (const CString& line : lines)
        narrow.push_back(Narrow(line));
    // The sort ignores case although the duplicate test does not: "ge" stands next to "GE" and
    // before "IBM", while a plain comparison of character codes would put it after "MSFT".
    EXPECT_EQ(narrow, (std::vector<std::string>{"AAPL,Technology,Hardware", "GE,Industrials,Conglomerates",
                                                "ge,Lower,Case", "IBM,Technology,Services",
                                                "MSFT,Technology,Software"}))
        << "rows by symbol; another case is another symbol";
}

// The subsector is the rest of the line, so a comma in it reads back
// whole: an entry with one is edited and saved as it stands, and a new one
// is taken.
TEST_F(SectorsAndTradePoints, ASubsectorKeepsItsCommaThroughEditAndAdd)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // A line is split at its first two commas only: X, then Tech, then "Hardware, Storage" with
    // its comma and blank.
    WriteLines({L"X,Tech,Hardware, Storage", L"A,Energy,Oil"});
    When<CSectorListDlg>([&](CSectorListDlg& dialog) -> INT_PTR {
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"A,Energy,Oil", "X,Tech,Hardware, Storage"}));
        // One handler serves both openings of the form, first for the edit and then for the add.
        // The text of the OK button tells them apart.
        When<CEditSectorDlg>([&](CEditSectorDlg& form) -> INT_PTR {
            if (Narrow(firm_test::TextOf(form, IDOK)) == "Add") {
                Fill(form, L"Y", L"Tech", L"Disks, tapes");
                qel::gui::QueueMessageBoxAnswer(IDOK); // a refusal would take it
                Press(form, IDOK);
                Press(form, IDCANCEL);
                return IDCANCEL;
            }
            // The whole rest of the line must arrive in the field. If it were cut at the comma,
            // saving the edit would lose "Storage".
            EXPECT_EQ(Narrow(firm_test::TextOf(form, CEditSectorDlg::SubsectorEdit)), "Hardware, Storage");
            form.SetDlgItemText(CEditSectorDlg::SectorEdit, L"Technology");
            qel::gui::QueueMessageBoxAnswer(IDOK);
            Press(form, IDOK);
            return IDOK;
        });
        // The rows are sorted by symbol, so row 1 is X although its line came first in the file.
        dialog.m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        Press(dialog, CSectorListDlg::EditButton);
        dialog.OnAdd();
        // No box at all: the comma in the subsector was refused neither by the edit nor by the
        // add.
        EXPECT_EQ(Boxes(), std::vector<std::string>{});
        Press(dialog, IDOK);
        return IDOK;
    });
    H.Frame->SendMessage(WM_COMMAND, AdminCommand(L"Sector List"));
    // Joined with '|' here, because a comma would not show where the sector ends and a subsector
    // with its own comma begins.
    std::vector<std::string> read;
    for (const qel::firm::CSector& e : qel::firm::ReadSectors())
        read.push_back(Narrow(e.Symbol + L"|" + e.Sector + L"|" + e.Subsector));
    EXPECT_EQ(read, (std::vector<std::string>{"A|Energy|Oil", "X|Technology|Hardware, Storage", "Y|Tech|Disks, tapes"}));
}

// Under a language module the form's titles and its refusals are the
// module's, and the form still tells adding from editing by its title.
TEST_F(SectorsAndTradePoints, TheSectorFormTakesItsTextsFromTheLanguageModule)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    WriteLines({L"A,Energy,Oil"});
    // The handle is kept so it can be put back: it is shared by the whole process, and later
    // dialogs and tests would otherwise load Portuguese texts.
    const HINSTANCE english = AfxGetResourceHandle();
    const HINSTANCE portuguese = LoadLibrary(L"Verbis_POR");
    ASSERT_NE(portuguese, nullptr);
    std::vector<std::string> titles;
    When<CSectorListDlg>([&](CSectorListDlg& dialog) -> INT_PTR {
        // Switched only after the list dialog is open, so the menu command is still found by its
        // English name and just the sector form loads from the module.
        AfxSetResourceHandle(portuguese);
        When<CEditSectorDlg>([&](CEditSectorDlg& form) -> INT_PTR {
            CString title;
            form.GetWindowText(title);
            titles.push_back(Narrow(title));
            // The number of titles seen so far tells the openings apart: the first is the add, the
            // second the edit.
            if (titles.size() == 1) {
                // The empty sector is refused and the form stays open, so the same form is filled
                // again with a sector.
                Fill(form, L"B", L"", L"Gas");
                qel::gui::QueueMessageBoxAnswer(IDOK);
                Press(form, IDOK);
                Fill(form, L"B", L"Energy", L"Gas");
                Press(form, IDOK); // adding: the form stays open for the next
                Press(form, IDCANCEL);
                return IDCANCEL;
            }
            // OK with nothing changed closes an edit, while it leaves an add open. This is how the
            // test sees that the form still knows its mode under translated titles.
            Press(form, IDOK);
            return IDOK;
        });
        dialog.OnAdd();
        dialog.m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        Press(dialog, CSectorListDlg::EditButton);
        AfxSetResourceHandle(english);
        Press(dialog, IDOK);
        return IDOK;
    });
    H.Frame->SendMessage(WM_COMMAND, AdminCommand(L"Sector List"));
    // Set once more after the command, in case the handler did not reach its own restore.
    AfxSetResourceHandle(english);
    EXPECT_EQ(titles, (std::vector<std::string>{"Incluir Setor", "Editar Setor"}));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Warning|Informe o setor"});
    std::vector<std::string> read;
    for (const qel::firm::CSector& e : qel::firm::ReadSectors())
        read.push_back(Narrow(e.Symbol + L"|" + e.Sector + L"|" + e.Subsector));
    EXPECT_EQ(read, (std::vector<std::string>{"A|Energy|Oil", "B|Energy|Gas"}));
}

// An entry is as long as the file's reader takes it: a longer symbol,
// sector or subsector is refused in the form, so that nothing OK writes is
// dropped when the list is read again.
TEST_F(SectorsAndTradePoints, TheSectorFormRefusesFieldsTooLongToReadBack)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    WriteLines({});
    // 207 characters is the most a sector or subsector may have, and 55 the most for a symbol.
    // With the two commas, the longest line is 55 + 207 + 207 + 2 = 471 characters.
    const CString sector(L'S', 207), subsector(L'U', 207);
    When<CSectorListDlg>([&](CSectorListDlg& dialog) -> INT_PTR {
        When<CEditSectorDlg>([&](CEditSectorDlg& form) -> INT_PTR {
            // Each entry has one field that is a single character too long, 56 or 208, and two
            // short ones, so a refusal can come from that field alone.
            const struct {
                CString symbol, sector, subsector;
            } refused[] = {{CString(L'Y', 56), L"Tech", L"Soft"},
                           {L"LONG1", sector + L"S", L"Soft"},
                           {L"LONG2", L"Tech", subsector + L"U"}};
            for (const auto& r : refused) {
                Fill(form, r.symbol, r.sector, r.subsector);
                qel::gui::QueueMessageBoxAnswer(IDOK);
                Press(form, IDOK);
            }
            // Boxes() empties the record when it is called, so the result is kept for both the
            // count and the texts.
            const std::vector<std::string> boxes = Boxes();
            EXPECT_EQ(boxes.size(), 3u);
            for (const std::string& box : boxes)
                EXPECT_NE(box.find("Enter no more than"), std::string::npos) << box;
            // Looked at before the good entry goes in, so that a refused one added by mistake
            // cannot pass as the single row expected next.
            EXPECT_TRUE(dialog.Rows().empty());
            Fill(form, CString(L'Y', 55), sector, subsector);
            Press(form, IDOK);
            EXPECT_EQ(dialog.Rows().size(), 1u) << "the longest entry the file takes";
            Press(form, IDCANCEL);
            return IDCANCEL;
        });
        dialog.OnAdd();
        Press(dialog, IDOK);
        return IDOK;
    });
    H.Frame->SendMessage(WM_COMMAND, AdminCommand(L"Sector List"));
    // Stops here when the list is empty, as the next line reads its first entry.
    ASSERT_EQ(qel::firm::ReadSectors().size(), 1u) << "read back as written";
    EXPECT_EQ(qel::firm::ReadSectors()[0].Sector, sector);
}

// The list opens from its file with no row chosen: Edit and Delete wait
// for the user's choice; Delete All has rows to act on.
TEST_F(SectorsAndTradePoints, TheSectorListOpensWithNoRowSelected)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    WriteLines({L"MSFT,Technology,Software", L"AAPL,Technology,Hardware", L"IBM,Technology,Services"});
    // The expectations sit inside the handler, so this flag is needed to notice a dialog that
    // never opened.
    bool shown = false;
    When<CSectorListDlg>([&](CSectorListDlg& dialog) -> INT_PTR {
        shown = true;
        // Comes before the buttons are looked at, here and again after the selection changes
        // below.
        Kick(dialog);
        EXPECT_EQ(dialog.m_list.GetItemCount(), 3);
        EXPECT_EQ(dialog.m_list.GetSelectedCount(), 0u);
        // The search starts before the first row, and -1 means no selected row was found.
        EXPECT_EQ(dialog.m_list.GetNextItem(-1, LVNI_SELECTED), -1);
        for (const UINT id : {CSectorListDlg::EditButton, CSectorListDlg::DeleteButton})
            EXPECT_FALSE(dialog.GetDlgItem(id)->IsWindowEnabled()) << id;
        EXPECT_TRUE(dialog.GetDlgItem(CSectorListDlg::DeleteAllButton)->IsWindowEnabled());
        // A row the user picks enables them.
        dialog.m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        Kick(dialog);
        EXPECT_TRUE(dialog.GetDlgItem(CSectorListDlg::EditButton)->IsWindowEnabled());
        return IDCANCEL;
    });
    H.Frame->SendMessage(WM_COMMAND, AdminCommand(L"Sector List"));
    EXPECT_TRUE(shown);
}

// A right click on the list opens the row menu with the four commands,
// greyed by the selection; a chosen item runs.
TEST_F(SectorsAndTradePoints, TheSectorListsRowMenu)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    WriteLines({L"MSFT,Technology,Software", L"AAPL,Technology,Hardware"});
    When<CSectorListDlg>([&](CSectorListDlg& dialog) -> INT_PTR {
        // Plays a right click with the menu's answer prepared, 0 standing for a menu closed
        // without a choice, and returns the menu that was shown. If there was not exactly one, the
        // empty record returned fails the comparison of ids.
        const auto rightClick = [&](UINT answer) {
            NMITEMACTIVATE click{};
            click.hdr.hwndFrom = dialog.m_list.GetSafeHwnd();
            click.hdr.idFrom = CSectorListDlg::SectorList;
            click.hdr.code = NM_RCLICK;
            click.ptAction = CPoint(20, 10);
            // Drops menus recorded earlier, so that the count below is about this click.
            qel::gui::TakePopupMenuRecords();
            qel::gui::QueuePopupMenuAnswer(answer);
            dialog.SendMessage(WM_NOTIFY, CSectorListDlg::SectorList, reinterpret_cast<LPARAM>(&click));
            // Lets pending messages run, so a chosen command has taken effect before the caller
            // looks at the rows.
            qel::gui::PumpPending();
            // An answer no menu took would otherwise be used by the next click.
            qel::gui::ClearPopupMenuAnswers();
            auto menus = qel::gui::TakePopupMenuRecords();
            return menus.size() == 1 ? menus[0] : qel::gui::PopupMenuRecord{};
        };
        const auto greyed = [](const qel::gui::PopupMenuRecord& menu) {
            std::vector<UINT> ids;
            for (const auto& item : menu.items)
                if (item.state & MF_GRAYED)
                    ids.push_back(item.id);
            return ids;
        };
        struct Case {
            const char* what;
            int selected; // -1: none
            std::vector<UINT> greyed;
        };
        // With no row selected, Edit and Delete are greyed, while adding and Delete All (1105)
        // stay usable because the list has rows. With a row selected nothing is greyed.
        for (const Case& c : {Case{"no row selected", -1, {1084, 1085}}, Case{"one row", 1, {}}}) {
            SCOPED_TRACE(c.what);
            // Sets every row for each case, so the selection of one case does not carry over into
            // the next.
            for (int row = 0; row < dialog.m_list.GetItemCount(); ++row)
                dialog.m_list.SetItemState(row, row == c.selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
            const qel::gui::PopupMenuRecord menu = rightClick(0);
            std::vector<UINT> ids;
            for (const auto& item : menu.items)
                ids.push_back(item.id);
            EXPECT_EQ(ids, (std::vector<UINT>{1083, 1084, 1085, 1105}));
            EXPECT_EQ(greyed(menu), c.greyed);
            EXPECT_EQ(menu.owner, dialog.GetSafeHwnd());
        }
        // "Delete" from the menu removes the selected row (MSFT).
        rightClick(CSectorListDlg::DeleteButton);
        // Row 1 was still selected from the last case above, and with the rows sorted by symbol
        // that is MSFT.
        EXPECT_EQ(Rows(dialog), std::vector<std::string>{"AAPL,Technology,Hardware"});
        qel::gui::QueueMessageBoxAnswer(IDYES);
        rightClick(CSectorListDlg::DeleteAllButton);
        // Clears the recorded Delete All question, which is not what this test checks.
        Boxes();
        // With no rows, Delete All is greyed too, and adding is the one command left.
        EXPECT_EQ(greyed(rightClick(0)), (std::vector<UINT>{1084, 1085, 1105})) << "an empty list";
        return IDCANCEL;
    });
    H.Frame->SendMessage(WM_COMMAND, AdminCommand(L"Sector List"));
}

// One form run sends three adds, and a second sends one edit. The peers' frames are compared at
// the end as short texts of action, symbol, id and sector.
TEST_F(SectorsAndTradePoints, TheTradePointFormSendsEachAddAndAnEditWithItsId)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // Two lines for the same symbol, to show which one the form takes.
    WriteLines({L"AAPL,Technology,Hardware", L"AAPL,Tech,Phones"});
    When<CAddEditTpDlg>([&](CAddEditTpDlg& form) -> INT_PTR {
        for (const wchar_t* symbol : {L"AAPL", L"MSFT", L"IBM"}) {
            form.SetDlgItemText(CAddEditTpDlg::SymbolEdit, symbol);
            // Setting the text from code moves no focus, so the step that looks up the sector is
            // called by hand. The edit below leaves it out, and its AAPL goes out without a
            // sector.
            form.OnSymbolKillFocus();
            form.SetDlgItemText(CAddEditTpDlg::TypeEdit, L"S");
            Press(form, IDOK);
            EXPECT_TRUE(form.IsWindowVisible());
            // After an add the form is emptied for the next point, so each symbol starts from
            // blank fields.
            EXPECT_EQ(Narrow(firm_test::TextOf(form, CAddEditTpDlg::SymbolEdit)), "");
        }
        qel::gui::QueueMessageBoxAnswer(IDOK);
        // Blanks alone count as no symbol, so this OK is refused and sends nothing.
        form.SetDlgItemText(CAddEditTpDlg::SymbolEdit, L"  ");
        Press(form, IDOK);
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Add/Edit Trade Point|Please enter a symbol."});
        EXPECT_TRUE(Grab(form, "trade-point.png"));
        Press(form, IDCANCEL);
        return IDCANCEL;
    });
    H.Global->OpenTradePointEditor(true, {});
    When<CAddEditTpDlg>([&](CAddEditTpDlg& form) -> INT_PTR {
        // The user cannot change the symbol of an existing point. The text is still set from code
        // below, which works on a disabled control too.
        EXPECT_FALSE(form.m_symbolEdit.IsWindowEnabled());
        form.SetDlgItemText(CAddEditTpDlg::SymbolEdit, L"AAPL");
        form.SetDlgItemText(CAddEditTpDlg::TypeEdit, L"R");
        Press(form, IDOK);
        return IDOK;
    });
    // The server holds no point 42: its refusal is told.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    H.Global->OpenTradePointEditor(false, {.Id = 42});
    // Three adds and one edit make four. The refused blank symbol must not appear among them.
    ASSERT_TRUE(H.PumpUntil([&] { return FramesAtPeers(MsgTypes::EpMaintRqstMsg).size() == 4; })) << H.LogText();
    std::vector<std::string> boxes;
    // The refusal arrives with the server's reply, so the test has to pump for it. Boxes() empties
    // its record each time, so what it returns is gathered outside the condition.
    EXPECT_TRUE(H.PumpUntil([&] {
        for (const std::string& box : Boxes())
            boxes.push_back(box);
        return !boxes.empty();
    }));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Unable to edit trade point(s)."), std::string::npos) << boxes[0];
    std::vector<std::string> sent;
    for (const CPeerFrame& f : FramesAtPeers(MsgTypes::EpMaintRqstMsg))
        sent.push_back(f.Field("Action") + " " + f.Field("Sym") + " " + f.Field("Id") + " " + f.Field("Sector") + "/"
                       + f.Field("Subsector"));
    // The adds carry Id 0 and the edit the 42 it was opened with. AAPL was first
    // Technology/Hardware in the file, then Tech/Phones, and the later line wins. Symbols missing
    // from the file go out with both fields empty.
    EXPECT_EQ(sent, (std::vector<std::string>{"A AAPL 0 Tech/Phones", "A MSFT 0 /", "A IBM 0 /", "C AAPL 42 /"}))
        << "the last matching line of the sectors file";
}

// The same form runs in two modes with the same typed value, -5: the maintenance excess takes it,
// the max loss refuses it.
TEST_F(SectorsAndTradePoints, TheAdjustmentFormOffersItsUnitOnlyForTheMaxLoss)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    struct Case {
        bool maxLoss;
        int unit;
        const char *caption, *label;
        bool unitEnabled;
    };
    const Case cases[] = {{false, 0, "Adjust Maint Excess", "Maint excess:", false},
                          {true, 1, "Adjust Max Loss", "Max loss:", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        When<CAdjNetLiq>([&](CAdjNetLiq& form) -> INT_PTR {
            CString caption;
            form.GetWindowText(caption);
            EXPECT_EQ(Narrow(caption), c.caption);
            EXPECT_EQ(Narrow(firm_test::TextOf(form, CAdjNetLiq::ValueLabel)), c.label);
            // The comparison with FALSE turns the BOOL into a bool, so any nonzero value matches
            // true.
            EXPECT_EQ(form.m_unitCombo.IsWindowEnabled() != FALSE, c.unitEnabled);
            EXPECT_EQ(form.m_unitCombo.GetCount(), 2);
            EXPECT_EQ(form.m_unitCombo.GetCurSel(), c.unit);
            form.SetDlgItemText(CAdjNetLiq::ValueEdit, L"-5");
            // Queued only in the mode that shows a box. Otherwise the unused answer would be left
            // for a later one.
            if (c.maxLoss)
                qel::gui::QueueMessageBoxAnswer(IDOK);
            Press(form, IDOK);
            // The refused form is still open, so the handler ends it with IDCANCEL, which the call
            // below then returns.
            if (c.maxLoss) {
                EXPECT_EQ(Boxes(), std::vector<std::string>{"Adjust Max Loss|The max loss cannot be negative."});
                return IDCANCEL;
            }
            return IDOK;
        });
        CAdjNetLiq form;
        // The caller fills the members before the form is run. They decide the caption, the label
        // and the unit shown when it opens.
        form.m_account = L"DEMO-A1";
        form.m_value = 10;
        form.m_unit = c.unit;
        form.m_maxLossMode = c.maxLoss;
        const INT_PTR result = H.Global->DoModalDialog(&form, true);
        EXPECT_EQ(result, c.maxLoss ? IDCANCEL : IDOK);
        if (!c.maxLoss) {
            // The member started at 10, so -5 shows that OK copied the typed value back.
            EXPECT_DOUBLE_EQ(form.m_value, -5) << "a maintenance excess may be negative";
        }
    }
}
