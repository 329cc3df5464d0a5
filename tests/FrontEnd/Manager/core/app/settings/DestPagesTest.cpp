// The "Destinations" and "Listing Exchanges" grid pages in an open settings
// sheet: hidden locate rows, the "*" rows, the View and Hide rules, moving
// past hidden and "*" rows, the values read back, the sorted default rows,
// the protected rows, Add and the duplicate keys; destinations-page.png and
// listing-exchanges-page.png.
#include "../../../framework/controls/ControlsTestSupport.h"
#include "SheetPageFixture.h"

#include "FrontEnd/Manager/core/app/settings/DestPages.h"
#include "FrontEnd/Manager/framework/grid/GridComboCells.h"
#include "FrontEnd/Manager/framework/grid/GridTypedCells.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

using D = COesDestPg;
using L = COesListingExchPg;

// What is not passed here keeps the record's default values; GSCO, left at those, shows "Any" and
// "Order Qty".
std::unique_ptr<CPropDestItemEx> Dest(const char* name, char instrument, bool view = true)
{
    auto record = std::make_unique<CPropDestItemEx>();
    record->Dest = name;
    record->Instrument = instrument;
    record->View = view;
    return record;
}

// Exchange and instrument together form the record's key, for example NSDQ_E for NSDQ with L'E',
// and case counts in it.
std::unique_ptr<CListExchInfo> Exch(const wchar_t* exchange, wchar_t instrument, const wchar_t* dest = L"")
{
    auto record = std::make_unique<CListExchInfo>();
    record->ListExch = exchange;
    record->InstType = instrument;
    record->Dest = dest;
    return record;
}

// Shared by both grid pages: Open shows a page whose records were set beforehand, the static
// helpers read the grid's cells by row and column with row 0 as the heading, and Leave has the
// grid written back into the records.
class GridPagesTest : public SheetPageFixture {
protected:
    void Open(CPropertyPage& page, const wchar_t* picture)
    {
        AddPage(page);
        OpenPage();
        page.UpdateDialogControls(&page, FALSE);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.m_hWnd, GalleryPath(picture)));
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(sheet.m_hWnd), 0) << "the display shows it as drawn";
        }
        std::cout << "page: " << CStringA(GalleryPath(picture)).GetString() << '\n';
    }
    static std::wstring Text(const CGridCtrl& grid, int row, int col) { return W(grid.GetItemText(row, col)); }
    static std::vector<std::wstring> Column(const CGridCtrl& grid, int col)
    {
        std::vector<std::wstring> texts;
        for (int row = 1; row < grid.GetRowCount(); ++row)
            texts.push_back(Text(grid, row, col));
        return texts;
    }
    static std::vector<std::wstring> OptionsOf(CGridCtrl& grid, int row, int col)
    {
        std::vector<std::wstring> options;
        if (const auto* cell = dynamic_cast<const CGridCellCombo*>(grid.GetCell(row, col)))
            for (int i = 0; i < cell->GetOptions().GetSize(); ++i)
                options.push_back(W(cell->GetOptions().GetAt(i)));
        return options;
    }
    static bool ReadOnly(const CGridCtrl& grid, int row, int col) { return grid.GetCell(row, col)->IsReadOnly() != FALSE; }
    void Leave()
    {
        std::vector<qel::gui::MessageBoxRecord> boxes;
        ASSERT_TRUE(LeavePage(boxes));
    }
};

// Record i is shown in grid row i + 1, so Records[4], CBOE, is row 5. The six cover an ordinary
// row, the "*" row, a locate row of instrument B, an unselected row, an options row and a row of
// default values.
class DestinationsPageTest : public GridPagesTest {
protected:
    void SetUp() override
    {
        GridPagesTest::SetUp();
        // Set before opening: with Hide off, the unselected ARCA row starts out visible and a case
        // can watch it disappear.
        page.Value(_T("OES-Dests"), _T("HideDests")) = 0;
        page.Accounts = {{_T("ACC1"), L'E'}, {_T("FUT1"), L'F'}};
        page.Records.push_back(Dest("NSDQ", 'E'));
        page.Records.push_back(Dest("*", 'E'));
        page.Records.push_back(Dest("LOCB", 'B'));
        page.Records.push_back(Dest("ARCA", 'E', false));
        page.Records.push_back(Dest("CBOE", 'O'));
        page.Records.push_back(Dest("GSCO", 'E'));
        // The special values: 150 is shown as a number, -1 as "All or None", M as "Mid Market",
        // and Z, which the page does not know, as blank.
        page.Records[0]->MinQty = 150;
        page.Records[0]->PegType = L'Z';
        page.Records[4]->MinQty = -1;
        page.Records[4]->PegType = L'M';
        page.Records[4]->DisplayQty = 300;
        page.Records[4]->PegLmtBase = _T("(Bid)");
        page.Records[4]->PegLmtInc = 0.01;
    }
    // Reads the records, not the grid, so a reordered grid shows up here after Leave. Dest is a
    // narrow string and is widened for the comparison.
    std::vector<std::wstring> Names() const
    {
        std::vector<std::wstring> names;
        for (const auto& r : page.Records)
            names.push_back(W(qel::AnsiToWide(r->Dest.GetString())));
        return names;
    }
    void Focus(int row) { page.Grid.SetFocusCell(row, D::ColDest); }
    // The buttons' state is worked out from the focused row during the update, so that has to run
    // after Focus and before the window is asked.
    bool Enabled(UINT id)
    {
        page.UpdateDialogControls(&page, FALSE);
        return page.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE;
    }
    COesDestPg page;
};

class ListingExchangesPageTest : public GridPagesTest {
protected:
    void SetUp() override
    {
        GridPagesTest::SetUp();
        // ALGO is taken out again below, before a case opens the page, which leaves CBOE as the
        // one options destination to be offered.
        page.Destinations = {{_T("NSDQ"), L'E'}, {_T("ARCA"), L'E'}, {_T("CBOE"), L'O'}, {_T("*"), L'E'}, {_T("ALGO"), L'O'}};
        // The five "*" rows go in as Spread, Options, Equity, Forex, Futures, which is not the
        // order of their shown names, so sorting has to move them.
        for (wchar_t instrument : {L'S', L'O', L'E', L'X', L'F'})
            page.Records.push_back(Exch(L"*", instrument, L"NSDQ"));
        page.Records.push_back(Exch(L"nsdq", L'E', L"ARCA"));
        page.Records.push_back(Exch(L"NSDQ", L'E', L"NSDQ"));
        page.Records.push_back(Exch(L"AMEX", L'E', L" "));
        page.Destinations.pop_back();
    }
    COesListingExchPg page;
};

} // namespace

TEST_F(DestinationsPageTest, RowsShowTheirRecordsWithLocateHiddenAndStarRowsBare)
{
    Open(page, L"destinations-page.png");
    CGridCtrl& g = page.Grid;
    // The heading row counts too: six records give seven rows. Hidden rows are among them, with
    // height zero, so row numbers do not shift when rows hide.
    ASSERT_EQ(g.GetRowCount(), 7);
    EXPECT_EQ(Column(g, D::ColDest), (std::vector<std::wstring>{L"NSDQ", L"*", L"LOCB", L"ARCA", L"CBOE", L"GSCO"}));
    EXPECT_EQ(g.GetRowHeight(3), 0) << "a locate row is never visible";
    EXPECT_GT(g.GetRowHeight(4), 0) << "unselected, but Hide is off";
    // The "*" row: columns 1 to 4 only, no "*" offered.
    EXPECT_EQ(dynamic_cast<CGridCellCheck*>(g.GetCell(2, D::ColView)), nullptr);
    for (int col : {D::ColView, D::ColMinQty, D::ColPegType, D::ColKeepOnBook}) {
        EXPECT_EQ(Text(g, 2, col), L"") << col;
        EXPECT_TRUE(ReadOnly(g, 2, col)) << col;
    }
    // FUT1, an account of instrument F, is offered in none of the three rows compared here, and
    // the "*" row also lacks the "*" choice that the other two end with.
    EXPECT_EQ(OptionsOf(g, 2, D::ColAccount), (std::vector<std::wstring>{L"ACC1", L" "}));
    EXPECT_EQ(OptionsOf(g, 1, D::ColAccount), (std::vector<std::wstring>{L"ACC1", L" ", L"*"}));
    EXPECT_EQ(OptionsOf(g, 5, D::ColAccount), (std::vector<std::wstring>{L"ACC1", L" ", L"*"})) << "options list the equity accounts";
    EXPECT_EQ(Text(g, 1, D::ColMinQty), L"150");
    EXPECT_EQ(Text(g, 1, D::ColPegType), L"") << "an unknown peg type";
    EXPECT_EQ(Text(g, 5, D::ColMinQty), L"All or None");
    EXPECT_EQ(Text(g, 6, D::ColMinQty), L"Any");
    EXPECT_EQ(Text(g, 6, D::ColDisplayQty), L"Order Qty");
    EXPECT_EQ(Text(g, 5, D::ColPegType), L"Mid Market");
    EXPECT_TRUE(ReadOnly(g, 4, D::ColAccount)) << "an unselected row is read-only";
    EXPECT_EQ(Text(g, 1, D::ColInst), L"Equity");

    g.SortItems(D::ColDest, FALSE);
    EXPECT_EQ(Column(g, D::ColDest)[0], L"NSDQ") << "a heading click never reorders";

    // The edits go in as shown text and come back as numbers: CBOE's minimum quantity turns from
    // -1 to 0 for "Any" and its display quantity from 300 to -1 for "Order Qty". For GSCO, "All or
    // None" becomes -1, so the same number means different things in the two columns.
    g.SetItemText(5, D::ColMinQty, L"Any");
    g.SetItemText(5, D::ColDisplayQty, L"Order Qty");
    g.SetItemText(6, D::ColMinQty, L"All or None");
    Leave();
    ASSERT_EQ(Names(), (std::vector<std::wstring>{L"NSDQ", L"*", L"LOCB", L"ARCA", L"CBOE", L"GSCO"}));
    EXPECT_EQ(page.Records[0]->MinQty, 150);
    // The unknown peg type Z, shown blank, is stored as 0 on leaving even though its cell was not
    // edited.
    EXPECT_EQ(page.Records[0]->PegType, 0);
    EXPECT_EQ(page.Records[4]->MinQty, 0);
    EXPECT_EQ(page.Records[4]->DisplayQty, -1);
    EXPECT_EQ(page.Records[4]->PegType, L'M');
    EXPECT_EQ(W(page.Records[4]->PegLmtBase), L"(Bid)");
    EXPECT_DOUBLE_EQ(page.Records[4]->PegLmtInc, 0.01);
    EXPECT_EQ(page.Records[5]->MinQty, -1);
    EXPECT_FALSE(page.Records[3]->View);
}

TEST_F(GridPagesTest, DestinationTimesInForceFollowTheStation)
{
    COeStationChoices full;
    full.Opening = full.GoodTill = true;
    // lite keeps Opening and GoodTill set, yet the list comes down to DAY after the blank and "*":
    // the risk level outranks those flags.
    COeStationChoices lite = full;
    lite.RiskLevel = L'L';
    COeStationChoices norcastle;
    norcastle.Norcastle = true;
    const struct {
        const char* what;
        COeStationChoices allowed;
        std::vector<std::wstring> tifs;
    } cases[] = {
        {"full station", full, {L" ", L"*", L"DAY", L"OPG", L"IOC", L"GTC", L"GTX", L"EXT", L"NOW", L"FOK"}},
        {"risk level L", lite, {L" ", L"*", L"DAY"}},
        {"Norcastle", norcastle, {L" ", L"*", L"DAY", L"IOC", L"NOW", L"FOK"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        COesDestPg page;
        page.Value(_T("OES-Dests"), _T("HideDests")) = 0;
        page.Allowed = c.allowed;
        page.Records.push_back(Dest("NSDQ", 'E'));
        COeSettingsSheet own{L"Qel Manager Settings"};
        own.AddPage(&page);
        ASSERT_TRUE(own.Create());
        EXPECT_EQ(OptionsOf(page.Grid, 1, D::ColTif), c.tifs);
        own.DestroyWindow();
        qel::gui::PumpPending();
    }
}

TEST_F(DestinationsPageTest, ViewAndHideRulesAndMovesSkipHiddenAndStarRows)
{
    Open(page, L"destinations-page.png");
    CGridCtrl& g = page.Grid;
    ExpectMoveArrows(page);
    // CheckDlgButton changes the box without a click notification, so the handler is called
    // directly; ViewClicked is called by hand after SetCheck below in the same way.
    page.CheckDlgButton(1023, BST_CHECKED);
    page.HideClicked();
    EXPECT_EQ(g.GetRowHeight(4), 0) << "the unselected ARCA hides";
    EXPECT_EQ(g.GetRowHeight(3), 0);
    // Unchecking View with Hide on hides the row at once.
    dynamic_cast<CGridCellCheck*>(g.GetCell(6, D::ColView))->SetCheck(FALSE);
    page.ViewClicked(6);
    EXPECT_EQ(g.GetRowHeight(6), 0);
    EXPECT_TRUE(ReadOnly(g, 6, D::ColAccount));
    dynamic_cast<CGridCellCheck*>(g.GetCell(6, D::ColView))->SetCheck(TRUE);
    page.ViewClicked(6);
    EXPECT_FALSE(ReadOnly(g, 6, D::ColAccount));
    page.HideClicked();
    EXPECT_GT(g.GetRowHeight(6), 0);

    // Rows: 1 NSDQ, 2 *, 3 LOCB (hidden), 4 ARCA (hidden), 5 CBOE, 6 GSCO.
    EXPECT_EQ(page.RowAbove(5), 1) << "over the hidden rows and the \"*\" row";
    EXPECT_EQ(page.RowBelow(1), 5);
    Focus(1);
    EXPECT_FALSE(Enabled(1291)) << "nothing movable above the first row";
    EXPECT_TRUE(Enabled(1292));
    Focus(2);
    EXPECT_FALSE(Enabled(1291)) << "a \"*\" row never moves";
    EXPECT_FALSE(Enabled(1292));
    Focus(6);
    EXPECT_FALSE(Enabled(1292)) << "the last row";
    Focus(5);
    // A move inserts the row rather than swapping two: CBOE goes from row 5 to row 1, and rows 1
    // to 4 shift down by one.
    page.MoveUp();
    EXPECT_EQ(Column(g, D::ColDest), (std::vector<std::wstring>{L"CBOE", L"NSDQ", L"*", L"LOCB", L"ARCA", L"GSCO"}));
    EXPECT_EQ(g.GetFocusCell().row, 1);
    EXPECT_EQ(Text(g, 1, D::ColMinQty), L"All or None") << "the row moved with its values";
    Focus(2);
    // NSDQ now stands at row 2. Rows 3 to 5 are "*", LOCB and ARCA, so the next movable place is
    // GSCO's row 6; NSDQ lands there and rows 3 to 6 shift up by one.
    page.MoveDown();
    EXPECT_EQ(Column(g, D::ColDest), (std::vector<std::wstring>{L"CBOE", L"*", L"LOCB", L"ARCA", L"GSCO", L"NSDQ"}));
    EXPECT_EQ(g.GetFocusCell().row, 6);
    Leave();
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"CBOE", L"*", L"LOCB", L"ARCA", L"GSCO", L"NSDQ"}))
        << "grid order, hidden rows included";
    EXPECT_EQ(page.Int(_T("OES-Dests"), _T("HideDests")), 1);
}

TEST_F(ListingExchangesPageTest, StarRowsComeFirstAndAreProtected)
{
    Open(page, L"listing-exchanges-page.png");
    CGridCtrl& g = page.Grid;
    // After the "*" rows the exchanges are sorted with case taken into account: NSDQ precedes nsdq
    // although it was added after it.
    EXPECT_EQ(Column(g, L::ColListExch), (std::vector<std::wstring>{L"*", L"*", L"*", L"*", L"*", L"AMEX", L"NSDQ", L"nsdq"}));
    EXPECT_EQ(Column(g, L::ColInst),
        (std::vector<std::wstring>{L"Equity", L"Forex", L"Futures", L"Options", L"Spread", L"Equity", L"Equity", L"Equity"}));
    EXPECT_TRUE(ReadOnly(g, 1, L::ColListExch));
    EXPECT_FALSE(ReadOnly(g, 6, L::ColListExch));
    EXPECT_TRUE(ReadOnly(g, 5, L::ColCoverDest)) << "the spread row";
    EXPECT_FALSE(ReadOnly(g, 4, L::ColCoverDest));
    // The spread row takes the destinations of instrument O, so NSDQ and ARCA, of E, are missing.
    // An equity row such as AMEX lists the E destinations in the order given, then the blank and
    // "*".
    EXPECT_EQ(OptionsOf(g, 5, L::ColDest), (std::vector<std::wstring>{L"CBOE", L" "})) << "options destinations, no \"*\"";
    EXPECT_EQ(OptionsOf(g, 6, L::ColDest), (std::vector<std::wstring>{L"NSDQ", L"ARCA", L" ", L"*"}));

    for (int row = 1; row <= 5; ++row) {
        g.SetFocusCell(row, 0);
        EXPECT_FALSE(page.CanDelete()) << "every \"*\" row is protected, the spread row too: " << row;
    }
    g.SetFocusCell(6, 0);
    EXPECT_TRUE(page.CanDelete());
    // A queued answer stands in for the user, so it must be in place before DeleteAllRows asks.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    page.DeleteAllRows();
    EXPECT_EQ(g.GetRowCount(), 9) << "No keeps every row";
    qel::gui::QueueMessageBoxAnswer(IDYES);
    page.DeleteAllRows();
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(W(boxes.back().text), L"Are you sure you want to delete all of the entries?");
    EXPECT_EQ(Column(g, L::ColListExch), (std::vector<std::wstring>{L"*", L"*", L"*", L"*", L"*"})) << "the five stay";
}

TEST_F(ListingExchangesPageTest, AddDuplicatesAndTheFirstRowWinning)
{
    Open(page, L"listing-exchanges-page.png");
    CGridCtrl& g = page.Grid;
    EXPECT_TRUE(page.CanAdd());
    page.AddRow();
    EXPECT_FALSE(page.CanAdd()) << "the new row has no exchange yet";
    page.AddRow();
    ASSERT_EQ(g.GetRowCount(), 10) << "never two empty rows";
    EXPECT_EQ(Text(g, 9, L::ColInst), L"Equity");
    EXPECT_TRUE(ReadOnly(g, 9, L::ColInst));
    // The trailing blank does not make a new key: "NSDQ " collides with the NSDQ equity row at 7,
    // which is what CheckDuplicate(9) reports.
    g.SetItemText(9, L::ColListExch, L"NSDQ ");
    g.SetItemText(9, L::ColDest, L"ARCA");
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    page.CheckDuplicate(9);
    auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(W(boxes[0].caption), L"Listing Exchanges");
    EXPECT_EQ(W(boxes[0].text),
        L"Another entry has the same Listing Exchange and Instrument.\nOnly the first entry will be saved upon exiting.");
    // No box should appear for row 8, so this answer goes unused and is cleared before Leave,
    // where it could otherwise answer another box.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    page.CheckDuplicate(8);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty()) << "nsdq and NSDQ are two entries";
    qel::gui::ClearMessageBoxAnswers();
    EXPECT_TRUE(page.CanAdd());
    // Nine entries go in and eight records come back: row 9 with ARCA is dropped in favour of row
    // 7 with NSDQ.
    Leave();
    std::vector<std::wstring> keys;
    for (const auto& r : page.Records)
        keys.push_back(W(r->Key()) + L"=" + W(r->Dest));
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"*_E=NSDQ", L"*_X=NSDQ", L"*_F=NSDQ", L"*_O=NSDQ", L"*_S=NSDQ",
                        L"AMEX_E= ", L"NSDQ_E=NSDQ", L"nsdq_E=ARCA"}))
        << "the first NSDQ wins, a blank destination stays one blank";
}

// An exchange typed into a new row that repeats an entry is reported when its
// edit ends; one that differs only in case is not.
TEST_F(ListingExchangesPageTest, TypingARepeatedExchangeIsReportedAtTheEndOfTheEdit)
{
    Open(page, L"listing-exchanges-page.png");
    CGridCtrl& g = page.Grid;
    // Edits the cell as a user would: open the editor, handle pending messages, replace the text,
    // end the edit, then return the boxes shown as "caption: text". ASSERT needs a function
    // returning void, so the lambda uses EXPECT_NE and a null check of its own.
    const auto type = [&](int row, const wchar_t* text) {
        g.SetFocusCell(row, L::ColListExch);
        g.OnEditCell(row, L::ColListExch, CPoint(-1, -1), VK_LBUTTON);
        qel::gui::PumpPending();
        CWnd* editor = g.GetCell(row, L::ColListExch)->GetEditWnd();
        EXPECT_NE(editor, nullptr);
        if (editor != nullptr)
            editor->SetWindowText(text);
        // Queued before EndEditing, since the report comes up as the edit ends; cleared afterwards
        // because a text without a duplicate leaves it unused.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        g.EndEditing();
        qel::gui::PumpPending();
        qel::gui::ClearMessageBoxAnswers();
        std::vector<std::wstring> shown;
        for (const auto& box : qel::gui::TakeMessageBoxRecords())
            shown.push_back(W(box.caption) + L": " + W(box.text));
        return shown;
    };
    qel::gui::TakeMessageBoxRecords();
    page.AddRow();
    const int row = g.GetRowCount() - 1;
    EXPECT_EQ(type(row, L"AMEX "), (std::vector<std::wstring>{L"Listing Exchanges: Another entry has the same Listing "
                                                                 L"Exchange and Instrument.\nOnly the first entry will be "
                                                                 L"saved upon exiting."}));
    EXPECT_EQ(Text(g, row, L::ColListExch), L"AMEX ") << "the edit is accepted";
    // The same row is edited again; "amex" against the AMEX in row 6 shows nothing, case being
    // part of the key.
    EXPECT_EQ(type(row, L"amex"), std::vector<std::wstring>{});
}
