// The "Hot Keys" page in an open settings sheet: what a file, no file or a
// file without the special hot keys lists, the ids a save gives, deleting,
// the enabling, the rows' painted colours, the checks on leaving and the
// temporary file it writes; hotkeys-page.png.
#include "../../../framework/controls/ControlsTestSupport.h"
#include "SheetPageFixture.h"

#include "FrontEnd/Manager/core/app/settings/HotkeysPage.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/KeyNames.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/Printing.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr LPCTSTR H = _T("OES-HotKeys");
std::wstring Wide(const CString& s) { return s.GetString(); }

// An order row with a market price base, a quantity of 100 and a Repeat of 1, the least a row read
// from a file can have. `side` goes into Action, which the tests also use to find a row again.
CHotKeyRow OrderRow(int id, UINT key, UINT modifiers = 0, int side = 1)
{
    CHotKeyRow row;
    row.Id = static_cast<std::uint16_t>(id);
    row.Kind = CHotKeyRow::OrderKind;
    row.Key = static_cast<std::uint16_t>(key);
    row.Modifiers = static_cast<std::uint16_t>(modifiers);
    row.Action = side;
    row.Qty = 100;
    row.Repeat = 1;
    row.PriceBase = L"MKT";
    return row;
}

// The page is added to the sheet here but not opened. Each test first writes the file or sets the
// members it is about, and then calls Open, which is when the page loads.
class HotkeysPageTest : public SheetPageFixture {
protected:
    void SetUp() override
    {
        SheetPageFixture::SetUp();
        page.Value(H, _T("Enable")) = 1;
        page.Value(H, _T("LevelOne")) = 0;
        page.Value(H, _T("Mode")) = 2;
        page.Value(H, _T("Override")) = 1;
        page.Value(H, _T("CxlSeqLifo")) = 1;
        page.ManagerMode = false;
        // Stands in for the order dialog. A null row asks for a new one, which is added from
        // `toAdd` and sorted in; any other row is edited, with 555 as the trace of it. Returning
        // true stands for OK.
        page.EditOrderRow = [this](CHotkeysPage& p, CHotKeyRow* row) {
            if (row == nullptr) {
                p.AddRow(toAdd);
                p.SortRows();
            } else {
                row->Qty = 555;
            }
            return true;
        };
        AddPage(page);
    }
    std::string Bytes(const char* name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void WriteFile(const char* name, const std::vector<CHotKeyRow>& rows)
    {
        HotKeyRows owned;
        for (const CHotKeyRow& row : rows)
            owned.push_back(std::make_unique<CHotKeyRow>(row));
        // The name is relative because the page looks for its files in the current folder. Only
        // "*Converted" is written as a mark, so any other mark found later was put there by the
        // page.
        ASSERT_TRUE(WriteHotKeyFile(CString(L".\\") + CString(name), owned, {L"*Converted"}));
    }
    std::vector<qel::gui::MessageBoxRecord> Open() { return OpenPage(); }
    // Leaves the page; the box it showed, or empty.
    std::wstring Leave()
    {
        // Four outcomes are kept apart: empty when the page was left quietly, a prefixed text when
        // it was left but showed a box, the box's text when it refused, and "?" when it refused
        // without saying why.
        std::vector<qel::gui::MessageBoxRecord> boxes;
        if (LeavePage(boxes))
            return boxes.empty() ? L"" : L"left with a box: " + Wide(boxes[0].text);
        return boxes.empty() ? L"?" : Wide(boxes[0].text);
    }
    // Gives null for a missing row, so that a test can assert that the row exists before it looks
    // at it.
    const CHotKeyRow* Special(int action) const
    {
        for (const auto& row : page.Rows())
            if (row->Kind == CHotKeyRow::SpecialKind && row->Action == action)
                return row.get();
        return nullptr;
    }
    int OrderRows() const
    {
        int n = 0;
        for (const auto& row : page.Rows())
            n += row->Kind == CHotKeyRow::OrderKind;
        return n;
    }
    void Select(int item)
    {
        CListCtrl& list = *static_cast<CListCtrl*>(page.GetDlgItem(1668));
        // Item -1 means all items. The old selection is cleared first, or DeleteSelected and
        // EditSelected could act on more than the row meant.
        list.SetItemState(-1, 0, LVIS_SELECTED);
        list.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    int IndexOf(int kind, int action) const
    {
        // The index serves as a list item as well, which holds because the list shows the rows in
        // their order. Pass the result to Select only when the row is known to exist: -1 there
        // would select everything.
        for (std::size_t i = 0; i < page.Rows().size(); ++i)
            if (page.Rows()[i]->Kind == kind && page.Rows()[i]->Action == action)
                return static_cast<int>(i);
        return -1;
    }
    bool Enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(page.m_hWnd, id)) != FALSE; }
    // Leaving the page writes the rows to the temporary file, so this shows what a save would
    // store; call it after a successful Leave.
    HotKeyRows TempRows()
    {
        HotKeyRows rows;
        EXPECT_TRUE(ReadHotKeyFile(CHotkeysPage::TempFileName, rows));
        return rows;
    }

    CHotkeysPage page;
    // The id is 0, so the page itself has to give the row one.
    CHotKeyRow toAdd = OrderRow(0, 0x75);
};

} // namespace

TEST_F(HotkeysPageTest, WithoutAFileTheBuiltInDefaultsAreListedWithHotKeysOff)
{
    EXPECT_TRUE(Open().empty());
    EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.m_hWnd, GalleryPath(L"hotkeys-page.png")));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(sheet.m_hWnd), 0) << "the display shows it as drawn";
    }
    std::cout << "hot keys page: " << CStringA(GalleryPath(L"hotkeys-page.png")).GetString() << '\n';
    // SetUp stored Enable as 1, yet without a file the box is clear: the built-in keys must not
    // start to act before the user has turned them on.
    EXPECT_EQ(page.IsDlgButtonChecked(1603), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_FALSE(Enabled(1090)) << "the list's buttons follow the check box";
    ASSERT_EQ(OrderRows(), 3);
    // The rows come sorted by key, F1 to F3, and not by side, which is why the sides read 2, 3, 1.
    const struct { UINT key; int side; } orders[] = {{0x70, 2}, {0x71, 3}, {0x72, 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        const CHotKeyRow& row = *page.Rows()[i];
        EXPECT_EQ(row.Key, orders[i].key);
        EXPECT_EQ(row.Action, orders[i].side);
        EXPECT_EQ(row.Qty, 1000);
        EXPECT_EQ(Wide(row.PriceBase), L"MKT");
        EXPECT_EQ(Wide(row.Dest), L"Default");
    }
    ASSERT_NE(Special(9), nullptr);
    EXPECT_EQ(Special(9)->Key, 0x1B);
    EXPECT_EQ(Special(13)->Key, 'B') << "the built-in set has Alt+B";
    EXPECT_EQ(Special(13)->Modifiers, HotkeyAlt);
    EXPECT_EQ(Special(34)->Key, 0x20);
    EXPECT_FALSE(std::filesystem::exists(Path("$QelHotKey.dat"))) << "loading writes nothing";
    CListCtrl& list = *static_cast<CListCtrl*>(page.GetDlgItem(1668));
    // Column 0 shows the key, column 3 the quantity and column 15 the destination, each compared
    // with the row's own value.
    EXPECT_EQ(Wide(list.GetItemText(0, 0)), Wide(GetHotkeyText(0x70, 0)));
    EXPECT_EQ(Wide(list.GetItemText(0, 3)), L"1000");
    EXPECT_EQ(Wide(list.GetItemText(0, 15)), L"Default");
}

TEST_F(HotkeysPageTest, TheListAndItsHeaderAreTheProgramsOwn)
{
    EXPECT_TRUE(Open().empty());
    EXPECT_TRUE(ControlIs<CQelListCtrl>(page, 1668));
    EXPECT_TRUE(HeaderIsTakenOver(page, 1668));
    ASSERT_EQ(OrderRows(), 3) << "the rows still reach the list";
    // The program's list class takes the place of the plain control; the equal count shows that
    // the rows are filled into the new one.
    EXPECT_EQ(static_cast<CListCtrl*>(page.GetDlgItem(1668))->GetItemCount(), static_cast<int>(page.Rows().size()));
}

TEST_F(HotkeysPageTest, MissingSpecialRowsAreAppendedToTheFileWhenThePageOpens)
{
    // Rows of kinds 1 and 5 are neither order rows nor special rows. They are there to show that
    // the page carries them along instead of dropping them.
    CHotKeyRow kind1 = OrderRow(11004, 0x41);
    kind1.Kind = 1;
    CHotKeyRow kind5 = OrderRow(11005, 0x42);
    kind5.Kind = 5;
    // Alt+X is the built-in key of special row 10. The order row already holds it, so the appended
    // special row must come without a key.
    WriteFile("$QelHotKey.dat", {OrderRow(11000, 'X', HotkeyAlt), kind1, kind5});
    const std::string before = Bytes("$QelHotKey.dat");
    page.EscKeyCxl = false;
    const auto boxes = Open();
    // Two special rows end up without their default key here, 10 because of the conflict and 9
    // because of EscKeyCxl, and still there is a single box.
    ASSERT_EQ(boxes.size(), 1u) << "told once";
    EXPECT_EQ(Wide(boxes[0].caption), L"Order Entry Settings - Hot Keys");
    EXPECT_NE(Wide(boxes[0].text).find(L"were not assigned their default key combination"), std::wstring::npos);
    ASSERT_NE(Special(10), nullptr);
    EXPECT_EQ(Special(10)->Key, 0) << "Alt+X is the order row's";
    EXPECT_EQ(Special(16)->Key, 'O');
    ASSERT_NE(Special(9), nullptr);
    EXPECT_EQ(Special(9)->Key, 0) << "EscKeyCxl 0: no key";
    EXPECT_GT(Special(9)->Id, 11005);
    // The file keeps its rows and gains every new special row, whatever the
    // dialog's end.
    HotKeyRows grown;
    ASSERT_TRUE(ReadHotKeyFile(L"$QelHotKey.dat", grown));
    ASSERT_EQ(grown.size(), page.Rows().size());
    EXPECT_EQ(grown[0]->Id, 11000);
    EXPECT_EQ(grown[1]->Kind, 1);
    EXPECT_EQ(grown[2]->Kind, 5);
    int specialsInFile = 0;
    for (const auto& row : grown)
        specialsInFile += row->Kind == CHotKeyRow::SpecialKind;
    // Three rows came from the file, so all the others must be special rows that were appended.
    EXPECT_EQ(specialsInFile, static_cast<int>(page.Rows().size()) - 3);
    EXPECT_TRUE(std::any_of(grown.begin(), grown.end(), [&](const auto& row) {
        return row->Action == 9 && row->Id == Special(9)->Id && row->Key == 0;
    }));
    // Taken after opening, when the appended rows are already in the file. The comparison after
    // Leave then shows that leaving writes only the temporary file.
    const std::string opened = Bytes("$QelHotKey.dat");
    EXPECT_NE(opened, before);

    ASSERT_EQ(Leave(), L"");
    EXPECT_EQ(Bytes("$QelHotKey.dat"), opened) << "only OK replaces the file";
    const HotKeyRows saved = TempRows();
    int kinds1And5 = 0, specials = 0;
    for (const auto& row : saved) {
        kinds1And5 += row->Kind == 1 || row->Kind == 5;
        specials += row->Kind == CHotKeyRow::SpecialKind;
    }
    EXPECT_EQ(kinds1And5, 2) << "rows of other kinds are written back";
    EXPECT_EQ(specials, static_cast<int>(page.Rows().size()) - 3);
    ASSERT_TRUE(CommitHotKeyFile());
    // The temporary file is read again after the commit, so the commit has to leave it in place.
    EXPECT_EQ(Bytes("$QelHotKey.dat"), Bytes("$QelHotKey.tmp"));
}

// A file that already holds the last id: the special rows appended at open
// take free ids of the range, each its own, in the file the page leaves
// behind whatever the dialog's end.
TEST_F(HotkeysPageTest, SpecialRowsAppendedPastTheLastIdTakeFreeIdsOfTheirOwn)
{
    // 12999 is the last id of the range. Counting on from the highest id would give 13000, so the
    // special rows have to take ids from the gap between the two order rows.
    WriteFile("$QelHotKey.dat", {OrderRow(11000, 0x70), OrderRow(12999, 0x71, 0, 2)});
    Open();
    HotKeyRows grown;
    ASSERT_TRUE(ReadHotKeyFile(L"$QelHotKey.dat", grown));
    ASSERT_GT(grown.size(), 2u);
    std::set<int> ids;
    for (const auto& row : grown) {
        EXPECT_GE(row->Id, CHotKeyRow::FirstId) << "action " << row->Action;
        EXPECT_LE(row->Id, CHotKeyRow::LastId) << "action " << row->Action;
        // insert reports false in `second` for a value already in the set, so a repeated id fails
        // on the row that repeats it.
        EXPECT_TRUE(ids.insert(row->Id).second) << "id " << row->Id << " twice";
    }
    EXPECT_EQ(ids.size(), page.Rows().size()) << "every listed row is in the file";
    for (const auto& row : page.Rows())
        EXPECT_EQ(ids.count(row->Id), 1u) << "the list has the file's ids";
}

TEST_F(HotkeysPageTest, NewRowsTakeTheLowestFreeIdAndEditedRowsKeepTheirs)
{
    // With 11001 and 11003 taken, the new row must get 11000, the lowest free id, and not 11002
    // between them or 11004 after them.
    WriteFile("$QelHotKey.dat", {OrderRow(11001, 0x70), OrderRow(11003, 0x71, 0, 2)});
    Open();
    page.AddHotKey();
    // Side 2 belongs to row 11003 alone, as the row just added has side 1. The file row is found
    // again although the adding sorted the list.
    Select(IndexOf(CHotKeyRow::OrderKind, 2));
    page.EditSelected();
    ASSERT_EQ(Leave(), L"");
    std::vector<int> orderIds;
    for (const auto& row : TempRows()) {
        if (row->Kind != CHotKeyRow::OrderKind)
            continue;
        orderIds.push_back(row->Id);
        if (row->Id == 11003) {
            EXPECT_EQ(row->Qty, 555) << "edited, same id";
        }
    }
    ASSERT_EQ(orderIds.size(), 3u);
    EXPECT_NE(std::find(orderIds.begin(), orderIds.end(), 11000), orderIds.end()) << "the new row";
    EXPECT_NE(std::find(orderIds.begin(), orderIds.end(), 11001), orderIds.end());
    EXPECT_NE(std::find(orderIds.begin(), orderIds.end(), 11003), orderIds.end());
    const std::string temp = Bytes("$QelHotKey.tmp");
    EXPECT_EQ(temp.substr(0, 2), "\xFF\xFE");
    // The two marks are 10 and 8 characters with CR LF between them, 20 characters or 40 bytes in
    // UTF-16. The length is given because every second byte is a NUL.
    EXPECT_NE(temp.find(std::string("*\0C\0o\0n\0v\0e\0r\0t\0e\0d\0\r\0\n\0*\0C\0x\0l\0L\0a\0s\0t\0", 40)), std::string::npos);
}

TEST_F(HotkeysPageTest, DeletingKeepsTheSpecialRows)
{
    WriteFile("$QelHotKey.dat", {OrderRow(11000, 0x70), OrderRow(11001, 0x71, 0, 2)});
    Open();
    const std::size_t all = page.Rows().size();
    Select(IndexOf(CHotKeyRow::SpecialKind, 9));
    page.DeleteSelected();
    EXPECT_EQ(page.Rows().size(), all) << "a special row cannot be deleted";
    Select(IndexOf(CHotKeyRow::OrderKind, 2));
    page.DeleteSelected();
    EXPECT_EQ(OrderRows(), 1);
    // The answers are queued one at a time, each before the DeleteAll that asks for it: first No,
    // then Yes.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    page.DeleteAll();
    EXPECT_EQ(OrderRows(), 1) << "No keeps them";
    qel::gui::QueueMessageBoxAnswer(IDYES);
    page.DeleteAll();
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    // Two boxes for two DeleteAll calls: DeleteSelected asked nothing, neither for the special row
    // it kept nor for the order row it removed.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Wide(boxes[1].caption), L"Delete All Hot Keys Confirmation");
    EXPECT_EQ(boxes[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_EQ(OrderRows(), 0);
    // Only the two order rows are gone; the rows and the list are checked apart because both have
    // to shrink.
    EXPECT_EQ(page.Rows().size(), all - 2);
    EXPECT_EQ(static_cast<CListCtrl*>(page.GetDlgItem(1668))->GetItemCount(), static_cast<int>(all - 2));
}

TEST_F(HotkeysPageTest, ModesEnablingAndTheChecksOnLeaving)
{
    WriteFile("$QelHotKey.dat", {OrderRow(11000, 0x70)});
    Open();
    CComboBox& mode = *static_cast<CComboBox*>(page.GetDlgItem(1418));
    EXPECT_EQ(Wide(qel::settings::ComboText(mode)), L"Load");
    EXPECT_TRUE(Enabled(1420));
    mode.SetCurSel(mode.FindStringExact(-1, L"Load Only"));
    // SetCurSel changes the selection without telling the parent window, so the notification a
    // user's choice would cause is sent by hand.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(1418, CBN_SELENDOK), reinterpret_cast<LPARAM>(mode.m_hWnd));
    EXPECT_FALSE(Enabled(1420)) << "no override key for Load Only";

    // Without a mode the page must refuse to be left and put the focus on the box that needs a
    // choice.
    mode.SetCurSel(-1);
    EXPECT_EQ(Leave(), L"Please select a mode.");
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), 1418);
    EXPECT_NE(GetPrivateProfileString(H, _T("Columns"), _T(""), _T(".\\$QelGlobal.ini")), CString())
        << "the columns are written all the same";
    EXPECT_NE(GetPrivateProfileString(H, _T("Widths"), _T(""), _T(".\\$QelGlobal.ini")), CString());
    mode.SetCurSel(mode.FindStringExact(-1, L"Load and Go"));
    // Entry 2 is stored as 3 because the stored value counts from 1. The mode is stored by its own
    // number: "Load and Go" is 1, "Load" is 2.
    static_cast<CComboBox*>(page.GetDlgItem(1420))->SetCurSel(2);
    ASSERT_EQ(Leave(), L"");
    EXPECT_EQ(page.Int(H, _T("Mode")), 1);
    EXPECT_EQ(page.Int(H, _T("Override")), 3);

    // A temporary file that cannot be written keeps the page.
    sheet.SetActivePage(1);
    std::filesystem::remove(Path("$QelHotKey.tmp"));
    // A folder under the file's name makes opening it for writing fail, whatever rights the test
    // runs with.
    std::filesystem::create_directory(Path("$QelHotKey.tmp"));
    EXPECT_EQ(Leave(), L"Unable to open .\\$QelHotKey.tmp.");
    std::filesystem::remove(Path("$QelHotKey.tmp"));
}

TEST_F(HotkeysPageTest, InManagerModeHotKeysStayOff)
{
    // SetUp stored Enable as 1. Manager mode has to override that in the check box and, after
    // leaving, in the stored value too.
    page.ManagerMode = true;
    Open();
    EXPECT_EQ(page.IsDlgButtonChecked(1603), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_FALSE(Enabled(1603));
    EXPECT_FALSE(Enabled(1041));
    // The file is still edited there, for the programs that turn hot keys on.
    for (int id : {1668, 1090, 1105, 1467, 1418})
        EXPECT_TRUE(Enabled(id)) << id;
    ASSERT_EQ(Leave(), L"");
    EXPECT_EQ(page.Int(H, _T("Enable")), 0);
}

TEST_F(HotkeysPageTest, AddIsRefusedOnceEveryIdIsTaken)
{
    std::vector<CHotKeyRow> rows;
    // Takes every id from 11000 to 12999, 2,000 in all, which is the number the refusal names. The
    // key is 0 in each row, so only the ids are used up.
    for (int id = CHotKeyRow::FirstId; id <= CHotKeyRow::LastId; ++id)
        rows.push_back(OrderRow(id, 0));
    WriteFile("$QelHotKey.dat", rows);
    page.LoadFile(CHotkeysPage::FileName); // the rows without their window
    // 0 lies outside the range and means that no id is free. AddHotKey then shows its box and adds
    // nothing.
    EXPECT_EQ(page.FreeId(), 0);
    const std::size_t before = page.Rows().size();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    page.AddHotKey();
    EXPECT_EQ(page.Rows().size(), before);
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(Wide(boxes[0].text).find(L"2,000"), std::wstring::npos);
}

TEST_F(HotkeysPageTest, AShortListPrintsOnOnePageWithTheHeaderLines)
{
    WriteFile("$QelHotKey.dat", {OrderRow(11000, 0x70)});
    page.TraderId = L"TR7";
    Open();
    const std::string pdf = CStringA(GalleryPath(L"hotkeys-print.pdf")).GetString();
    // An old PDF from an earlier run would make the checks below pass without anything being
    // printed.
    std::filesystem::remove(pdf);
    page.ChoosePrinter = [&] {
        qel::gui::PrinterSetup setup;
        setup.outputFile = CString(pdf.c_str());
        return qel::gui::CreatePrinterDC(setup);
    };
    int printed = 0;
    // The new function keeps a copy of the one above and calls it for the printer. It prints by
    // itself to learn the number of pages, then returns no device context, so Print has nothing
    // more to draw on.
    page.ChoosePrinter = [&, choose = page.ChoosePrinter] {
        const HDC dc = choose();
        CDC wrapper;
        wrapper.Attach(dc);
        printed = page.PrintOn(wrapper);
        // The wrapper gives the device context back before DeleteDC; otherwise its destructor
        // would delete it a second time.
        wrapper.Detach();
        ::DeleteDC(dc);
        return HDC{};
    };
    page.Print();
    EXPECT_EQ(printed, 1) << "one page holds every row";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
    // The PDF's page objects: one.
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    int pages = 0;
    // "/Type /Page" is also the start of "/Type /Pages", the node that holds the page list.
    // Comparing 12 characters leaves that one out, so only real pages count. The page objects must
    // stand uncompressed in the file for this search to find them.
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
        pages += bytes.compare(at, 12, "/Type /Pages") != 0;
    EXPECT_EQ(pages, 1);
}

TEST_F(HotkeysPageTest, ThePrintedTableFitsBetweenTheMarginsWithEveryColumn)
{
    // The list's columns are wider than the paper would take them.
    Open();
    CListCtrl& list = *static_cast<CListCtrl*>(page.GetDlgItem(1668));
    // The widths are set after opening, so that they replace those the page gave the list. The
    // printout must scale them down to the paper instead of cutting off the last columns.
    for (int column = 0; column < CHotkeysPage::ColumnCount; ++column)
        list.SetColumnWidth(column, 120);
    qel::gui::PrinterSetup setup;
    const HDC preview = qel::gui::CreatePreviewDC(setup);
    ASSERT_NE(preview, nullptr);
    CDC dc;
    dc.Attach(preview);
    dc.m_bPrinting = TRUE;
    const int printed = page.PrintOn(dc);
    // The images are taken while the preview context still exists; it is deleted two lines further
    // on.
    const auto images = qel::gui::PreviewPageImages(preview);
    dc.Detach();
    ::DeleteDC(preview);
    ASSERT_GE(printed, 1);
    ASSERT_EQ(images.size(), static_cast<std::size_t>(printed));
    const auto& first = images.front();
    // Dark pixels in a band: rows from..to, columns left..right (fractions).
    const auto dark = [&](double from, double to, double left, double right) {
        int n = 0;
        for (int y = static_cast<int>(first.Height() * from); y < static_cast<int>(first.Height() * to); ++y)
            for (int x = static_cast<int>(first.Width() * left); x < static_cast<int>(first.Width() * right); ++x) {
                // All three colour parts must be under 100, so light shading is not taken for text
                // or lines.
                const COLORREF c = first.GetPixel(x, y);
                n += GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100;
            }
        return n;
    };
    // An empty right margin alone would also fit a table that is too narrow or missing, so the
    // next two checks ask for ink just before the margin and in the left half.
    EXPECT_EQ(dark(0.1, 0.9, 0.97, 1.0), 0) << "nothing in the right margin";
    EXPECT_GT(dark(0.1, 0.9, 0.90, 0.96), 0) << "the last column reaches the margin";
    EXPECT_GT(dark(0.1, 0.9, 0.0, 0.5), 0);
    EXPECT_TRUE(first.SavePng(GalleryPath(L"hotkeys-print.png")));
}

// The list paints each kind of row in its colour while hot keys are on:
// special rows light blue, algo order rows green, other order rows light
// grey; with "Enable hot keys" cleared by a click none of them is left.
TEST_F(HotkeysPageTest, RowsArePaintedInTheirKindsColours)
{
    // This row differs from the plain one in its Algo flag, destination and preference, so the
    // file gives the list one order row of each colour; the special rows are appended on opening.
    CHotKeyRow algo = OrderRow(11001, 0x71);
    algo.Algo = true;
    algo.Dest = L"CITADEL";
    algo.Pref = L"VWAP";
    WriteFile("$QelHotKey.dat", {OrderRow(11000, 0x70), algo});
    Open();
    CListCtrl& list = *static_cast<CListCtrl*>(page.GetDlgItem(1668));
    const auto count = [&](COLORREF colour) {
        // The list is drawn again for each count, so a repeated call in the waits below sees the
        // present state. Only pixels of exactly the given colour are counted.
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(list.m_hWnd, TRUE);
        const RECT all{0, 0, image.Width(), image.Height()};
        return image.CountPixels(all, colour);
    };
    const COLORREF special = RGB(88, 184, 254), algoGreen = RGB(64, 255, 64), plain = RGB(230, 230, 230),
                   background = RGB(24, 24, 24);
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return count(special) > 0 && count(algoGreen) > 0 && count(plain) > 0; }, 5000))
        << "special " << count(special) << ", algo " << count(algoGreen) << ", order " << count(plain);
    CRect box;
    page.GetDlgItem(1603)->GetWindowRect(&box);
    // The click lands 6 pixels from the left edge at half height, on the box itself. It goes the
    // way of a user's click, so the page's own handling has to repaint the list; setting the check
    // mark directly would skip that.
    qel::gui::SimulateClick(CPoint(box.left + 6, box.CenterPoint().y));
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return page.IsDlgButtonChecked(1603) == BST_UNCHECKED; }, 5000));
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return count(special) == 0 && count(algoGreen) == 0; }, 5000))
        << "the rows greyed with hot keys off";
    // The dark background must still be there, so the missing colours cannot come from a list that
    // painted nothing.
    EXPECT_GT(count(background), 0) << "on the dark rows";
}
