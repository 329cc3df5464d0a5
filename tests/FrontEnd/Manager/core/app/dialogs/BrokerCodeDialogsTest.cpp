// The broker code list, edit and lookup dialogs over the broker code file:
// what the list shows and in which order, Add's override question, Edit,
// the edit dialog's refusals, Delete All, Load and Save, what OK writes and
// rebuilds, and the lookup of the "BR" brokers.
#include "DialogTestSupport.h"

#include "FrontEnd/Manager/core/app/dialogs/BrokerCodeDialogs.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/BrokerCodeFile.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/WindowTesting.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using dlgtest::Click;
using dlgtest::Narrow;
using dlgtest::RunModal;
using dlgtest::TakeBoxes;
using dlgtest::WhenUp;

// The tests write a broker code file into the fixture's folder, open the list, edit or lookup
// dialog, and press its buttons from inside the modal loop. PutCodes prepares the file; Rows reads
// back what a list shows, Codes what the file holds and Name what the cache's map holds. A dialog
// opened from the list is handled by WhenUp, armed before the click because that click returns
// only after the inner dialog has closed. Message boxes take answers queued beforehand, and
// TakeBoxes tells which ones appeared.
void Type(CWnd& dialog, int id, const wchar_t* text) { dialog.SetDlgItemText(id, text); }

class BrokerCodeDialogsTest : public DialogFixture {
protected:
    // Writes UTF-16 with the low byte first behind the mark FF FE: 'B' (0x42) becomes the bytes 42
    // 00. Each wchar_t gives two bytes, so the texts must stay within 0xFFFF. A failed ASSERT_NE
    // leaves this method only; the calling test goes on.
    void PutCodes(const std::wstring& lines) const
    {
        std::string bytes = "\xff\xfe";
        for (wchar_t c : lines) {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>((c >> 8) & 0xFF);
        }
        FILE* f = std::fopen((Folder + "/$QelBrokerCodes.dat").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::string Codes() const { return ReadFile("$QelBrokerCodes.dat"); }
    // Builds expected bytes by the same rule as PutCodes, so comparing them with Codes covers the
    // mark, the line ends and the row order byte for byte.
    static std::string Utf16(const std::wstring& text)
    {
        std::string bytes = "\xff\xfe";
        for (wchar_t c : text) {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>((c >> 8) & 0xFF);
        }
        return bytes;
    }
    // Each row as "exch|code|name", as the list shows it.
    static std::vector<std::string> Rows(CListCtrl& list, int columns = 3)
    {
        std::vector<std::string> rows;
        for (int item = 0; item < list.GetItemCount(); ++item) {
            std::string text;
            for (int column = 0; column < columns; ++column)
                text += (column ? "|" : "") + Narrow(list.GetItemText(item, column));
            rows.push_back(text);
        }
        return rows;
    }
    // Sets the states on the wanted row and clears them on all others, so one row at most is
    // selected. The selection mark is kept by the control apart from the item states and has to be
    // moved separately.
    static void Select(CListCtrl& list, int item)
    {
        for (int at = 0; at < list.GetItemCount(); ++at)
            list.SetItemState(at, at == item ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
        list.SetSelectionMark(item);
    }
    // Compares whole rows in their three-column form and gives the first match, or -1. Select with
    // -1 leaves no row selected.
    static int Find(CListCtrl& list, const std::string& row)
    {
        const std::vector<std::string> rows = Rows(list);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == row)
                return static_cast<int>(i);
        return -1;
    }
    // The marker text keeps a missing key apart from a code that is stored with an empty name.
    CString Name(const wchar_t* key) const
    {
        CString name;
        return Global->Cache.m_mapBrokerCodes.Lookup(key, name) ? name : CString(L"<none>");
    }
    // The picture goes beside the running module and not into Folder, which TearDown deletes.
    static std::string Picture(const char* name)
    {
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        return folder.substr(0, folder.rfind('/') + 1) + name;
    }
};

TEST_F(BrokerCodeDialogsTest, TheListShowsTheFileByNameAndOkWritesItInListOrder)
{
    // Five rows over four keys, as BR and 3 occur twice. The last name holds a comma itself, so
    // only the first two commas of a line may separate fields.
    PutCodes(L"BR,27,ZETA\r\nBR,3,ALPHA\r\nUS,9,BETA\r\nUS,1,BETA\r\nBR,3,ALPHA, LATER\r\n");
    // A key the file does not have. OK must rebuild the map, not add to it, so this entry has to
    // be gone afterwards.
    Global->Cache.m_mapBrokerCodes.SetAt(L"XX_1", L"stale");
    CBrokerCodeListDlg dialog(Global.get());
    std::vector<std::string> rows, again;
    CString caption;
    bool editEnabled = true, deleteAllEnabled = false;
    const INT_PTR result = RunModal(dialog, [&] {
        dialog.GetWindowText(caption);
        rows = Rows(dialog.m_list);
        // Makes the dialog bring its buttons up to date now; otherwise the states read next could
        // be those from before its idle update.
        dialog.SendMessage(WM_KICKIDLE);
        editEnabled = dialog.GetDlgItem(IDC_BROKER_EDIT)->IsWindowEnabled();
        deleteAllEnabled = dialog.GetDlgItem(IDC_BROKER_DELETE_ALL)->IsWindowEnabled();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), qel::Utf8ToWide(Picture("broker-codes.png").c_str())));
        // A cancelled edit sorts again: equal names stay where they were.
        Select(dialog.m_list, 1);
        WhenUp(L"Edit Broker", [](CWnd& edit) { Click(edit, IDCANCEL); });
        Click(dialog, IDC_BROKER_EDIT);
        again = Rows(dialog.m_list);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_STREQ(caption, L"Broker Codes");
    EXPECT_EQ(rows, (std::vector<std::string>{"BR|3|ALPHA", "BR|3|ALPHA, LATER", "US|1|BETA", "US|9|BETA", "BR|27|ZETA"}));
    // The file has the BETA rows as 9, 1 and the list shows 1, 9. A sort that turned equal names
    // round each time would show 9 first here.
    EXPECT_EQ(again, rows);
    EXPECT_FALSE(editEnabled) << "nothing selected";
    EXPECT_TRUE(deleteAllEnabled);
    EXPECT_EQ(Codes(), Utf16(L"BR,3,ALPHA\r\nBR,3,ALPHA, LATER\r\nUS,1,BETA\r\nUS,9,BETA\r\nBR,27,ZETA\r\n"));
    EXPECT_STREQ(Name(L"BR_3"), L"ALPHA, LATER") << "the later row of a key";
    EXPECT_STREQ(Name(L"US_1"), L"BETA");
    EXPECT_STREQ(Name(L"XX_1"), L"<none>");
    // BR_3, US_1, US_9 and BR_27: the two BR rows with code 3 share one entry.
    EXPECT_EQ(Global->Cache.m_mapBrokerCodes.GetCount(), 4);
}

TEST_F(BrokerCodeDialogsTest, AddOfAnExistingPairAsksYesLeavesOneRowNoStaysOpen)
{
    // Two rows already have the pair BR and 3, so Yes must remove both and put one in their place:
    // three rows become two.
    PutCodes(L"BR,3,ALPHA\r\nBR,3,OLDER\r\nBR,4,OTHER\r\n");
    CBrokerCodeListDlg dialog(Global.get());
    std::vector<std::string> afterNo, afterYes;
    std::vector<std::string> boxes;
    RunModal(dialog, [&] {
        // No: the edit dialog stays open with what was typed; Cancel then.
        WhenUp(L"Add Broker", [&](CWnd& add) {
            Type(add, IDC_BROKER_EXCHANGE_CODE, L"BR");
            Type(add, IDC_BROKER_CODE, L"3");
            Type(add, IDC_BROKER_NAME, L"NEW");
            // Queued before the click, because the question is asked and answered while Click is
            // still running.
            qel::gui::QueueMessageBoxAnswer(IDNO);
            Click(add, IDOK);
            // Taking the records empties them, so boxes holds the question of the No round alone
            // and not that of the Yes round below.
            boxes = TakeBoxes();
            EXPECT_TRUE(add.IsWindowVisible());
            EXPECT_STREQ(dlgtest::TextOf(add, IDC_BROKER_NAME), L"NEW");
            Click(add, IDCANCEL);
        });
        Click(dialog, IDC_BROKER_ADD);
        afterNo = Rows(dialog.m_list);
        WhenUp(L"Add Broker", [&](CWnd& add) {
            Type(add, IDC_BROKER_EXCHANGE_CODE, L"BR");
            Type(add, IDC_BROKER_CODE, L"3");
            Type(add, IDC_BROKER_NAME, L"NEW");
            qel::gui::QueueMessageBoxAnswer(IDYES);
            Click(add, IDOK);
        });
        Click(dialog, IDC_BROKER_ADD);
        afterYes = Rows(dialog.m_list);
        Click(dialog, IDCANCEL);
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Add Broker|A broker having Exchange Code BR and Broker Code 3 already exists.\n\nAre you sure you "
                        "want to override the existing relationship?");
    EXPECT_EQ(afterNo, (std::vector<std::string>{"BR|3|ALPHA", "BR|3|OLDER", "BR|4|OTHER"}));
    EXPECT_EQ(afterYes, (std::vector<std::string>{"BR|3|NEW", "BR|4|OTHER"}));
    EXPECT_EQ(Codes(), Utf16(L"BR,3,ALPHA\r\nBR,3,OLDER\r\nBR,4,OTHER\r\n")) << "Cancel writes nothing";
}

TEST_F(BrokerCodeDialogsTest, EditAsksNothingAndTheRowShowsTheNewTexts)
{
    PutCodes(L"BR,3,ALPHA\r\nBR,4,OTHER\r\n");
    CBrokerCodeListDlg dialog(Global.get());
    std::vector<std::string> rows;
    CString given;
    RunModal(dialog, [&] {
        // The row is found by its text, since its place depends on the sort by name and not on the
        // file.
        Select(dialog.m_list, Find(dialog.m_list, "BR|4|OTHER"));
        WhenUp(L"Edit Broker", [&](CWnd& edit) {
            given = dlgtest::TextOf(edit, IDC_BROKER_NAME);
            Type(edit, IDC_BROKER_CODE, L"3"); // the pair of another row: no question
            Type(edit, IDC_BROKER_NAME, L"AARDVARK");
            Click(edit, IDOK);
        });
        Click(dialog, IDC_BROKER_EDIT);
        rows = Rows(dialog.m_list);
        Click(dialog, IDOK);
    });
    EXPECT_STREQ(given, L"OTHER");
    EXPECT_TRUE(TakeBoxes().empty());
    // AARDVARK sorts ahead of ALPHA, so the edited row moves from second to first. Unlike Add,
    // Edit leaves both rows of the pair.
    EXPECT_EQ(rows, (std::vector<std::string>{"BR|3|AARDVARK", "BR|3|ALPHA"}));
    // Both rows now have the key BR_3 and the later one wins. After the sort that is ALPHA, not
    // the name just typed.
    EXPECT_STREQ(Name(L"BR_3"), L"ALPHA");
}

TEST_F(BrokerCodeDialogsTest, TheEditDialogWarnsNameFirstAndRefusesWhatTheFileCannotCarry)
{
    // The first three cases fill one more field each time, so the box shown gives the order of the
    // checks: name, exchange code, broker code. The next two have all fields filled and fail on
    // their content.
    struct Case {
        const wchar_t *exchange, *code, *name;
        const char* box; // empty: closes with OK
        int focus;
    } const cases[] = {
        {L"", L"", L"", "Add Broker|Please enter a broker name.", IDC_BROKER_NAME},
        {L"", L"", L"N", "Add Broker|Please enter an exchange code", IDC_BROKER_EXCHANGE_CODE},
        {L"BR", L"", L"N", "Add Broker|Please enter a broker code.", IDC_BROKER_CODE},
        {L"BR", L"1,2", L"N", "Add Broker|The broker code cannot hold a comma or be longer than 51 characters.",
         IDC_BROKER_CODE},
        {L" BR", L"1", L"N",
         "Add Broker|The exchange code cannot begin with a blank, hold a comma or be longer than 51 characters.",
         IDC_BROKER_EXCHANGE_CODE},
        {L"BR", L"1", L"   ", "", 0}, // a name of blanks passes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // A new dialog for each case, so that no text or focus carries over from the one before.
        CBrokerCodeDlg dialog;
        dialog.AddMode = true;
        std::vector<std::string> boxes;
        int focus = 0;
        bool open = false;
        const INT_PTR result = RunModal(dialog, [&] {
            Type(dialog, IDC_BROKER_EXCHANGE_CODE, c.exchange);
            Type(dialog, IDC_BROKER_CODE, c.code);
            Type(dialog, IDC_BROKER_NAME, c.name);
            qel::gui::QueueMessageBoxAnswer(IDOK);
            Click(dialog, IDOK);
            // The case that passes shows no box and leaves its answer in the queue; it is dropped
            // here before it can answer a later box.
            qel::gui::ClearMessageBoxAnswers();
            boxes = TakeBoxes();
            // The accepted case may have no window left, so the handle is tested before the
            // visibility.
            open = dialog.GetSafeHwnd() != nullptr && dialog.IsWindowVisible();
            CWnd* focused = CWnd::GetFocus();
            focus = focused != nullptr ? focused->GetDlgCtrlID() : 0;
            // A refused dialog is still open and has to be ended here, or RunModal would not
            // return. The accepted one has already been closed by OK.
            if (*c.box != 0)
                Click(dialog, IDCANCEL);
        });
        if (*c.box == 0) {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(boxes.empty());
            EXPECT_STREQ(dialog.BrokerName, L"   ");
            continue;
        }
        EXPECT_TRUE(open);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], c.box);
        EXPECT_EQ(focus, c.focus);
    }
}

// The names OK leaves in use are those the next start reads from the file
// OK wrote: a blank the file keeps after a code or around a name neither
// hides the broker nor shows, whichever of the two built the map.
TEST_F(BrokerCodeDialogsTest, OkLeavesTheNamesTheNextStartReads)
{
    PutCodes(L"BR,12 ,  ALPHA \r\nBR,3,BETA\r\nUS,9 , GAMMA\r\n");
    CBrokerCodeListDlg dialog(Global.get());
    RunModal(dialog, [&] { Click(dialog, IDOK); });
    const auto names = [&] {
        std::vector<std::string> all;
        // "BR_12 " with the trailing blank must be missing: the code is stored trimmed under
        // BR_12, although the file line reads "12 ".
        for (const wchar_t* key : {L"BR_12", L"BR_12 ", L"BR_3", L"US_9"})
            all.push_back(Narrow(Name(key)));
        // Asks through the global object as well: "XXX.BR" with 12 must lead to the same ALPHA
        // that the key BR_12 gives.
        all.push_back(Narrow(Global->LookupBrokerName(L"XXX.BR", L"12")));
        return all;
    };
    const std::vector<std::string> afterOk = names();
    // Builds the map anew from the file OK wrote, as the next start would. The same lambda then
    // reads it, so both maps are asked for the same keys.
    Global->Cache.LoadBrokerCodes();
    EXPECT_EQ(afterOk, names());
    EXPECT_EQ(afterOk, (std::vector<std::string>{"ALPHA", "<none>", "BETA", "GAMMA", "ALPHA"}));
}

TEST_F(BrokerCodeDialogsTest, DeleteAllAndOkWriteTheMarkOnlyAndEmptyTheMap)
{
    PutCodes(L"BR,3,ALPHA\r\n");
    // Fills the map first. Were it empty from the start, finding it empty after OK would prove
    // nothing.
    Global->Cache.LoadBrokerCodes();
    ASSERT_STREQ(Name(L"BR_3"), L"ALPHA");
    CBrokerCodeListDlg dialog(Global.get());
    std::vector<std::string> boxes;
    RunModal(dialog, [&] {
        // No comes first and must keep the one row; the same button with Yes then clears the list.
        // The file is not touched until OK.
        qel::gui::QueueMessageBoxAnswer(IDNO);
        Click(dialog, IDC_BROKER_DELETE_ALL);
        EXPECT_EQ(dialog.m_list.GetItemCount(), 1);
        qel::gui::QueueMessageBoxAnswer(IDYES);
        Click(dialog, IDC_BROKER_DELETE_ALL);
        boxes = TakeBoxes();
        Click(dialog, IDOK);
    });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], "Delete All Broker Codes Confirmation|Are you sure you want to delete all broker codes?");
    EXPECT_EQ(Codes(), "\xff\xfe");
    EXPECT_TRUE(Global->Cache.m_mapBrokerCodes.IsEmpty());
}

TEST_F(BrokerCodeDialogsTest, LoadReplacesTheWorkingRowsAndSaveReportsAFileItCannotWrite)
{
    PutCodes(L"BR,3,ALPHA\r\n");
    {
        FILE* f = std::fopen((Folder + "/import.txt").c_str(), "wb");
        // UTF-8 with its mark, bare line feeds and a line without commas: Load has to accept an
        // encoding other than the one Save writes, and to pass over the bad line.
        const std::string bytes = "\xef\xbb\xbf" "US,9,BETA\nbad line\nUS,8,GAMMA\n";
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // A folder cannot be opened for writing as a file, so saving under this name fails whatever
    // rights the test runs with.
    std::filesystem::create_directory(Folder + "/folder.txt");
    CBrokerCodeListDlg dialog(Global.get());
    std::vector<std::string> afterLoad, boxes;
    RunModal(dialog, [&] {
        // The name is relative and resolves against the working folder, which SetUp has set to
        // Folder.
        qel::gui::QueueFileDialogAnswer({true, {L"import.txt"}});
        Click(dialog, IDC_BROKER_LOAD);
        afterLoad = Rows(dialog.m_list);
        qel::gui::QueueFileDialogAnswer({true, {L"export.csv"}});
        Click(dialog, IDC_BROKER_SAVE);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        qel::gui::QueueFileDialogAnswer({true, {L"folder.txt"}});
        Click(dialog, IDC_BROKER_SAVE);
        boxes = TakeBoxes();
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(afterLoad, (std::vector<std::string>{"US|9|BETA", "US|8|GAMMA"})) << "Load does not sort";
    EXPECT_EQ(ReadFile("export.csv"), Utf16(L"US,9,BETA\r\nUS,8,GAMMA\r\n"));
    ASSERT_EQ(boxes.size(), 1u);
    // rfind starting at 0 can match only at position 0, which makes this a test of the beginning.
    // The full path in the box varies from run to run, so only its end is looked for next.
    EXPECT_EQ(boxes[0].rfind("Broker List|Unable to open ", 0), 0u) << boxes[0];
    EXPECT_NE(boxes[0].find("folder.txt."), std::string::npos) << boxes[0];
    EXPECT_EQ(Codes(), Utf16(L"BR,3,ALPHA\r\n"));
}

TEST_F(BrokerCodeDialogsTest, TheLookupListsTheBrBrokersByNameAndGivesTheChosenCode)
{
    // Only the first two lines have exactly BR as exchange code. The lower-case "br" and the "BR "
    // with a blank must both stay out of the lookup.
    PutCodes(L"BR,27,ZETA\r\nBR,3,ALPHA\r\nUS,9,BETA\r\nbr,5,LOWER\r\nBR ,6,BLANK\r\n");
    CBrokerCodeLookupDlg dialog(nullptr);
    std::vector<std::string> rows, boxes;
    bool openAfterDblClk = false;
    const INT_PTR result = RunModal(dialog, [&] {
        rows = Rows(dialog.m_list, 2);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), qel::Utf8ToWide(Picture("broker-lookup.png").c_str())));
        NMITEMACTIVATE click{};
        click.hdr.hwndFrom = dialog.m_list.GetSafeHwnd();
        click.hdr.idFrom = IDC_BROKER_LIST;
        click.hdr.code = NM_DBLCLK;
        // A double click on the empty part of the list carries item -1. It must neither close the
        // dialog nor raise a box; the single box found below comes from the OK without a
        // selection.
        click.iItem = -1;
        dialog.SendMessage(WM_NOTIFY, IDC_BROKER_LIST, reinterpret_cast<LPARAM>(&click));
        openAfterDblClk = dialog.IsWindowVisible();
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Click(dialog, IDOK);
        boxes = TakeBoxes();
        // Row 1 is ZETA in name order, so the code handed out is 27, although that broker stands
        // first in the file.
        Select(dialog.m_list, 1);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(rows, (std::vector<std::string>{"3|ALPHA", "27|ZETA"}));
    EXPECT_TRUE(openAfterDblClk);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Broker Lookup|Please select a broker code."}));
    EXPECT_EQ(result, IDOK);
    EXPECT_STREQ(dialog.SelectedBrokerCode, L"27");
}

} // namespace
