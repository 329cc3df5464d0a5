// The scanner after the demo login against the peers: "Scanner" opens it,
// one request reaches a quote peer with the window's token, the day's hits
// and pushed ones show at the next refresh tick (never the feed-40 hit), a
// station configuration empties the grid and asks again, a reconnect of a
// full window shows the day's hits again; the numbered
// sections' save protocol and the symbol list key (scanner.png beside the
// tests).
#include "../../core/app/session/PeerLogin.h"

#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/grid/GridTypes.h"
#include "FrontEnd/Manager/market/scanner/ScannerFrame.h"
#include "FrontEnd/Manager/market/scanner/ScannerSettingsDlg.h"
#include "FrontEnd/Manager/market/scanner/ScannerView.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>
#include <functional>
#include "FrontEnd/Messages/ScannerMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerServers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sent as the whole WPARAM of WM_COMMAND, so the high word is 0, as it is for a choice from a
// menu.
constexpr UINT ScannerCommand = 33475;

std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

// Adds the scanner window to the peer login. A test logs in first, opens the window with
// OpenFromMenu and then drives it by pumping messages until a condition holds, or by calling the
// frame's handlers directly.
class ScannerWindow : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallScannerWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        // The hooks the tests set capture their locals by reference, and those locals are gone by
        // now, so the hook goes before a window that is being destroyed could reach it.
        H.Global->ModalDialogHook = nullptr;
        // Takes the head anew on every turn, because destroying a frame takes it out of this list;
        // an iterator held across the call would not survive that.
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        // Messages still queued after the windows went are run here, while the document templates
        // and the window tables exist.
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        // These registrations are undone so that the next test's SetUp starts from empty tables.
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        CPeerLoginTest::TearDown();
    }
    // Returns null unless the command added exactly one frame, that frame stands last in the list,
    // is a scanner and already has its view. Callers assert on the result before they use View.
    CScannerFrame* OpenFromMenu()
    {
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, ScannerCommand);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        auto* frame = dynamic_cast<CScannerFrame*>(H.Global->Frames.GetTail());
        return frame != nullptr && frame->View != nullptr ? frame : nullptr;
    }
    // Collects afresh on each call, so a PumpUntil condition sees frames that came in meanwhile.
    // The result is grouped by region in the order of the list below, not by time across servers;
    // a region without a server is skipped.
    std::vector<CPeerFrame> Requests() const
    {
        std::vector<CPeerFrame> seen;
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
            if (CPeerServer* server = Peers.QuoteServer(region))
                for (const CPeerFrame& f : server->FramesOfType(MsgTypes::ScannerRqstMsg))
                    seen.push_back(f);
        return seen;
    }
    // Reads one column from the top down and leaves out blank rows, for which RowAt gives null.
    // Row 0 is the header, so counting starts at 1. The default of 400 is above the 150 data rows
    // and so sets no limit. What it returns is the state of the last refresh tick, not of the row
    // list.
    std::vector<std::wstring> Shown(CScannerView& view, int column, int rows = 400) const
    {
        std::vector<std::wstring> out;
        for (int r = 1; r <= scanner::GridRows && static_cast<int>(out.size()) < rows; ++r)
            if (view.RowAt(r) != nullptr)
                out.push_back(W(view.GetCellText(r, column)));
        return out;
    }
    // A missing key and a key with an empty value both come back empty, so an IsEmpty check on the
    // result cannot tell them apart.
    CString Key(LPCTSTR section, LPCTSTR key)
    {
        return GetPrivateProfileString(section, key, _T(""), H.Global->LastStateIni);
    }
    // Cuts the path after its last slash and keeps the slash: "/a/b/test" gives "/a/b/". With no
    // slash, rfind gives npos, npos + 1 wraps to 0 and the folder is empty, which makes the
    // picture's path relative.
    static std::string Folder()
    {
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        return folder.substr(0, folder.rfind('/') + 1);
    }
    CWinApp m_app{_T("Scanner")};
};

TEST_F(ScannerWindow, ShowsTheDaysAndPushedHits)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CScannerFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CScannerView& view = *frame->View;
    // The extra row is the header at row 0.
    EXPECT_EQ(view.Grid.GetRowCount(), scanner::GridRows + 1);
    EXPECT_EQ(view.Grid.GetColumnCount(), 4);
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_NE(W(caption).find(L" - [All Symbols]"), std::wstring::npos) << W(caption);

    ASSERT_TRUE(H.PumpUntil([&] { return Requests().size() == 1; })) << H.LogText();
    EXPECT_EQ(Requests()[0].Field("Registering"), "1");
    EXPECT_EQ(Requests()[0].Field("Object"), "-SCANNER-");
    EXPECT_EQ(Requests()[0].Field("SourceThreadId"), std::to_string(frame->GetFrameId()));
    // The list starts out with GridRows blank rows, so only a count above GridRows proves that a
    // hit has arrived.
    ASSERT_TRUE(H.PumpUntil([&] { return view.Rows.Count() > static_cast<std::size_t>(scanner::GridRows); }))
        << "the day's hits";
    // Shown at the refresh tick, not before.
    frame->OnBlinkTimer();
    std::vector<std::wstring> symbols = Shown(view, scanner::SymbolColumn);
    ASSERT_FALSE(symbols.empty());

    // Pushed hits as the walk makes new highs and lows.
    const std::size_t before = view.Rows.Count();
    // A step of the market need not make a new high or low, so up to 40 steps are tried, each with
    // a short wait. The result of the wait can be dropped because the loop condition looks at the
    // count again.
    for (int i = 0; i < 40 && view.Rows.Count() == before; ++i) {
        Peers.StepMarket();
        H.PumpUntil([&] { return view.Rows.Count() != before; }, 200);
    }
    ASSERT_GT(view.Rows.Count(), before) << "a pushed hit";
    // The hit marks the frame for the next refresh tick, which the window's
    // own timer may already have run while the test pumped.
    frame->OnBlinkTimer();
    EXPECT_FALSE(frame->Changed);
    const std::vector<std::wstring> times = Shown(view, scanner::TimeColumn, 1);
    ASSERT_EQ(times.size(), 1u);
    // The day's replied hits carry 09:30:00, so any other time in the top row belongs to a pushed
    // hit.
    EXPECT_NE(times[0], L"09:30:00") << "the newest on top";
    // Feed 40 is not the station's: its pushed hits never show, its replied
    // ones only without their prices.
    for (int r = 1; r <= scanner::GridRows; ++r)
        if (const CScannerRow* row = view.RowAt(r); row != nullptr && row->Symbol == _T("GLDX")) {
            // A replied hit of a feed the station may not see keeps its row at price 0; a row that
            // carried its real price would fail here.
            EXPECT_EQ(row->Price(), 0.0) << "row " << r;
        }

    frame->MoveWindow(20, 20, 305, 500);
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->Active = true;
    // The picture is taken from what the window has painted, so the repaint is asked for and
    // pumped through before the grab.
    view.Invalidate();
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((Folder() + "scanner.png").c_str())));

    // A station configuration empties the grid and asks again.
    CStationConfigMsg config;
    // The message is handed straight to the frame rather than sent by a peer, so its effect can be
    // checked as soon as the call returns.
    frame->OnUpdateMsg(&config, 0);
    // Checked before anything is pumped: the grid empties inside the call above, while the answer
    // to the second request could fill it again once messages run.
    EXPECT_TRUE(Shown(view, scanner::SymbolColumn).empty());
    EXPECT_TRUE(H.PumpUntil([&] { return Requests().size() == 2; }));
    EXPECT_EQ(Requests()[1].Field("Registering"), "1");
}

TEST_F(ScannerWindow, APushedHighAndFiftyTwoWeekHighStandInThatOrder)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CScannerFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CScannerView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return Requests().size() == 1; }));
    H.PumpUntil([&] { return view.Rows.Count() > static_cast<std::size_t>(scanner::GridRows); });
    for (const char* feedSym : {"GLDX", "AAPL"}) {
        CScannerMsg hit;
        hit.Object = "-SCANNER-";
        hit.Sym = feedSym;
        // ByteCode carries the feed number: 40 for GLDX, 2 for AAPL.
        hit.ByteCode = std::string(feedSym) == "GLDX" ? 40 : 2;
        // Two flags in one hit make two rows, the High above the 52 Wk High, which is the order
        // the triggers are checked in below.
        hit.PriceFlags = ScannerPrices::High | ScannerPrices::High52Week;
        hit.HighPrice = 200;
        hit.High52Week = 201;
        hit.Text = "235959";
        // The hit is a local of this loop turn, so the frame has to take what it needs before the
        // call returns.
        frame->OnUpdateMsg(&hit, 0);
    }
    frame->OnBlinkTimer();
    const std::vector<std::wstring> triggers = Shown(view, scanner::TriggerColumn, 2);
    const std::vector<std::wstring> symbols = Shown(view, scanner::SymbolColumn, 2);
    ASSERT_EQ(triggers.size(), 2u);
    EXPECT_EQ(triggers[0], L"High");
    EXPECT_EQ(triggers[1], L"52 Wk High");
    EXPECT_EQ(symbols[0], L"AAPL") << "the feed-40 hit never";
    // The text "235959" is six digits of hours, minutes and seconds, shown with colons between the
    // pairs.
    EXPECT_EQ(W(view.GetCellText(1, scanner::TimeColumn)), L"23:59:59");
}

// A window whose filter hides most hits holds up to the bound of rows; a
// reconnect blanks them all, and the day's hits that the quote server sends
// again still show.
TEST_F(ScannerWindow, TheDaysHitsShowAfterAReconnectOfAFullWindow)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // Written before the window opens, because the frame reads its template section while opening.
    // The assertion on Kinds below confirms that the key took effect.
    WritePrivateProfileString(_T("Scanner-0"), _T("Low"), _T("0"), H.Global->LastStateIni);
    CScannerFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CScannerView& view = *frame->View;
    ASSERT_FALSE(view.Settings.Filter.Kinds[scanner::Low]);
    ASSERT_TRUE(H.PumpUntil([&] { return Requests().size() == 1; }));
    ASSERT_TRUE(H.PumpUntil([&] { return view.Rows.Count() > static_cast<std::size_t>(scanner::GridRows); }));
    CPeerServer* quotes = nullptr;
    // Finds the peer that received the request, since that is the connection to drop. With one
    // request seen so far, just one region can match.
    for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
        if (CPeerServer* server = Peers.QuoteServer(region);
            server != nullptr && !server->FramesOfType(MsgTypes::ScannerRqstMsg).empty())
            quotes = server;
    ASSERT_NE(quotes, nullptr);

    // A long session of hidden lows fills the row list to its bound.
    while (view.Rows.Count() < scanner::MaxRows) {
        // A hit with one flag adds one row, so the count climbs by one a turn and stops at exactly
        // MaxRows. Nothing is pumped in between, so no timer or peer message changes the list
        // meanwhile.
        CScannerMsg hit;
        hit.Object = "-SCANNER-";
        hit.Sym = "IBM";
        hit.ByteCode = 2;
        hit.PriceFlags = ScannerPrices::Low;
        hit.LowPrice = 90;
        hit.Text = "100000";
        frame->OnUpdateMsg(&hit, 0);
    }
    frame->OnBlinkTimer();
    // The tick has now applied the filter. Hidden rows are not dropped for being hidden, so the
    // list is still full when the connection goes.
    ASSERT_EQ(view.Rows.Count(), scanner::MaxRows);
    // The day's hits carry the opening time; pushed ones the time of the step.
    const auto daysHits = [&] {
        // Counts what the grid shows, so a tick has to run before the number can change.
        const std::vector<std::wstring> times = Shown(view, scanner::TimeColumn);
        return std::count(times.begin(), times.end(), L"09:30:00");
    };
    const auto before = daysHits();
    ASSERT_GT(before, 0) << "the day's highs";

    quotes->DropConnections();
    ASSERT_TRUE(H.PumpUntil([&] { return H.CountLog("Logout from QCS-") == 1; })) << H.LogText();
    // The quote server timer is run by hand instead of being waited for. It comes after the logout
    // has been logged, so that the lost connection is already known when the reconnect is tried.
    H.Global->OnQuoteServerTimer();
    ASSERT_TRUE(H.PumpUntil([&] { return Requests().size() == 2; })) << H.LogText();
    // The tick is part of the condition because replied rows reach the grid only at a tick, and
    // the replies may come in over several rounds of pumping. It holds once as many opening-time
    // rows show as before the drop.
    EXPECT_TRUE(H.PumpUntil([&] {
        frame->OnBlinkTimer();
        return daysHits() == before;
    })) << daysHits() << " of the day's " << before << " hits shown";
    // The kind filter has to survive the reconnect: the refilled window still hides the lows.
    for (const std::wstring& trigger : Shown(view, scanner::TriggerColumn))
        EXPECT_NE(trigger, L"Low");
    // The replied hits must find room in a list that was already full, without taking it past its
    // bound.
    EXPECT_LE(view.Rows.Count(), scanner::MaxRows);
}

TEST_F(ScannerWindow, CommandsMenusAndMouse)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CScannerFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CScannerView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return Requests().size() == 1; })) << Requests().size() << " " << H.LogText();
    H.PumpUntil([&] { return view.Rows.Count() > static_cast<std::size_t>(scanner::GridRows); });
    // Three hits of our own on top: an equity, an option, a future.
    view.Settings.Filter.MultiSym = true;
    // With the symbol filter on, just these three pass. The day's hits leave the grid, and rows 1,
    // 2 and 3 are exactly the ones made below.
    view.Symbols = {_T("AAA"), _T("BBB.O"), _T("ES")};
    struct Own {
        const char* sym;
        char instrument;
    };
    // Sent in reverse, because each pushed hit goes on top of the earlier ones: ES first, AAA last
    // gives AAA, BBB.O, ES from the top.
    for (const Own& own : {Own{"ES", 'F'}, Own{"BBB.O", 'O'}, Own{"AAA", 'E'}}) {
        CScannerMsg hit;
        hit.Sym = own.sym;
        // The instrument character decides which window a double click opens further down: 'F' a
        // future, 'O' an option, 'E' an equity.
        hit.CharCode = own.instrument;
        hit.PriceFlags = ScannerPrices::High;
        hit.HighPrice = 12.5;
        hit.Text = "101500";
        frame->OnUpdateMsg(&hit, 0);
    }
    frame->OnBlinkTimer();
    ASSERT_EQ(Shown(view, scanner::SymbolColumn), (std::vector<std::wstring>{L"AAA", L"BBB.O", L"ES"}));

    // Copy All: every shown column's separator, an empty cell's too.
    const CString price = H.Global->FormatPrice(12.5);
    // The %s is no format here; lineOf replaces those two characters with the symbol, so the three
    // expected lines differ in nothing else.
    const std::wstring line = L"10:15:00\t%s\t" + W(price) + L"\tHigh";
    auto lineOf = [&](const wchar_t* sym) {
        std::wstring l = line;
        l.replace(l.find(L"%s"), 2, sym);
        return l;
    };
    // Three lines for a grid of 150 data rows: blank rows are not copied, and the last line ends
    // in a line break too.
    EXPECT_EQ(W(view.CopyAllText()), lineOf(L"AAA") + L"\r\n" + lineOf(L"BBB.O") + L"\r\n" + lineOf(L"ES") + L"\r\n");
    // Width 0 is how a column is hidden. The first five characters are then the tab of the hidden
    // time column, the three letters of AAA and the next tab.
    view.Grid.SetColumnWidth(0, 0);
    EXPECT_EQ(W(view.CopyAllText()).substr(0, 5), L"\tAAA\t") << "a hidden first column leaves its tab";
    std::vector<int> widths;
    // Starts at 1 because column 0 is hidden already, hence widths[position - 1] when they are put
    // back.
    for (int position = 1; position < view.Grid.GetColumnCount(); ++position) {
        widths.push_back(view.Grid.GetColumnWidth(position));
        view.Grid.SetColumnWidth(position, 0);
    }
    EXPECT_EQ(W(view.CopyAllText()), L"") << "every column hidden: no lines at all";
    for (int position = 1; position < view.Grid.GetColumnCount(); ++position)
        view.Grid.SetColumnWidth(position, widths[position - 1]);
    // Column 0's width was not kept above; 70 is the width it opens with. The widths must be back
    // before the cell rectangles below are taken.
    view.Grid.SetColumnWidth(0, 70);

    // A right click on a data row: the row menu, its symbol the link symbol.
    CRect cell;
    // The mouse handlers take screen points, so the centre of the cell, which the grid gives in
    // its own coordinates, is converted first.
    view.Grid.GetCellRect(1, 1, &cell);
    CPoint point = cell.CenterPoint();
    view.Grid.ClientToScreen(&point);
    // The answer is queued ahead, because the menu opens and is answered inside RightButtonUp and
    // the test gets no turn in between.
    qel::gui::QueuePopupMenuAnswer(0);
    view.RightButtonDown(point);
    EXPECT_EQ(W(view.LinkSymbol), L"AAA");
    // The result tells which menu opened: 1 for the row menu, 2 for the window menu, 0 for none.
    EXPECT_EQ(view.RightButtonUp(point), 1);
    // A link symbol alone is not enough. AAA is already the link symbol here, and the command is
    // still refused until the frame has a link group other than 0.
    EXPECT_FALSE(view.CanSetLinkSymbol()) << "link group 0";
    frame->LinkGroup = 2;
    EXPECT_TRUE(view.CanSetLinkSymbol());
    // A drag of 4 pixels opens no menu.
    view.RightButtonDown(point);
    // No answer is queued for this one, since a release away from the press must not bring up a
    // menu.
    EXPECT_EQ(view.RightButtonUp(point + CPoint(4, 0)), 0);
    // The header row: the window menu, no link symbol.
    view.Grid.GetCellRect(0, 1, &cell);
    point = cell.CenterPoint();
    view.Grid.ClientToScreen(&point);
    qel::gui::QueuePopupMenuAnswer(0);
    view.RightButtonDown(point);
    EXPECT_TRUE(view.LinkSymbol.IsEmpty());
    EXPECT_EQ(view.RightButtonUp(point), 2);
    // Takes the records of the menus opened above so that they do not stay behind for a later
    // test.
    qel::gui::TakePopupMenuRecords();

    // "Open Level I": options order entry for an option, the ladder for a
    // future, Level I for an equity, nothing on a blank row.
    view.Settings.DoubleClickAction = 3;
    // The station's options and futures rights.
    if (!H.Global->StationCfg.IsLite())
        H.Global->StationCfg.Features |= 0x100000 | 0x1000;
    // The counts are taken beforehand because the login may have opened windows of these kinds;
    // each double click is checked as one more than before.
    const int levelOne = H.Global->CountWindowsOfKind(101), options = H.Global->CountWindowsOfKind(141),
              ladder = H.Global->CountWindowsOfKind(135);
    const int frames = static_cast<int>(H.Global->Frames.GetCount());
    // Three rows pass the filter, so the last grid row has no data behind it.
    view.DoubleClick(scanner::GridRows);
    EXPECT_EQ(static_cast<int>(H.Global->Frames.GetCount()), frames) << "a blank row";
    view.DoubleClick(2);
    EXPECT_EQ(H.Global->CountWindowsOfKind(141), options + 1);
    view.DoubleClick(3);
    EXPECT_EQ(H.Global->CountWindowsOfKind(135), ladder + 1);
    view.DoubleClick(1);
    EXPECT_EQ(H.Global->CountWindowsOfKind(101), levelOne + 1);
}

// A header dragged to another place (the grid's column-moved message): the
// titles, widths, alignment and the text each cell draws follow it, Copy
// All takes the new order and the layout save writes it.
TEST_F(ScannerWindow, AMovedColumnTakesItsTitleWidthCellsAndSavedPlace)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CScannerFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CScannerView& view = *frame->View;
    CGridCtrl& grid = view.Grid;
    CScannerMsg hit;
    hit.Sym = "MOVE";
    hit.PriceFlags = ScannerPrices::Low;
    hit.LowPrice = 7.25;
    // The same time as the day's hits, yet the row lands on top: rows stand in the order they
    // arrived, not by their time text.
    hit.Text = "093000";
    frame->OnUpdateMsg(&hit, 0);
    frame->OnBlinkTimer();
    ASSERT_EQ(W(view.GetCellText(1, scanner::SymbolColumn)), L"MOVE");
    auto drawn = [&](int col) {
        // Reads the text through the cell's own row and column id, as drawing does, so it can be
        // set against GetCellText below. A cell of another class gives "?" and fails the
        // comparison.
        auto* cell = dynamic_cast<CScannerCell*>(grid.GetCell(1, col));
        return cell != nullptr ? W(cell->DataRow->Row->Text(cell->ColumnId)) : std::wstring(L"?");
    };
    // One move and what must hold after it. Titles and widths are listed by position, valueAt is
    // the position of the Value column, and columns is the saved key: the column ids from left to
    // right.
    struct Move {
        int from, to;
        std::vector<std::wstring> titles;
        std::vector<int> widths;
        int valueAt;
        const wchar_t* columns;
    } moves[] = {
        {0, 4, {L"Sym", L"Value", L"Trigger", L"Time"}, {60, 60, 90, 70}, 1, L"1 2 3 0"},
        {2, 0, {L"Trigger", L"Sym", L"Value", L"Time"}, {90, 60, 60, 70}, 2, L"3 1 2 0"},
        {0, 3, {L"Sym", L"Value", L"Trigger", L"Time"}, {60, 60, 90, 70}, 1, L"1 2 3 0"},
    };
    // The moves build on each other, and "to" is the place to insert before, counted while the
    // column still stands at "from". From 0 1 2 3, {0, 4} puts Time past the end: 1 2 3 0. {2, 0}
    // brings Trigger to the front: 3 1 2 0. {0, 3} drops it before Time: 1 2 3 0 again.
    for (const Move& m : moves) {
        view.SendMessage(WM_GRID_COLUMNMOVED, CScannerView::GridId, MAKELPARAM(m.from, m.to));
        std::vector<std::wstring> titles, cells;
        std::vector<int> widths;
        for (int col = 0; col < grid.GetColumnCount(); ++col) {
            titles.push_back(W(grid.GetItemText(0, col)));
            widths.push_back(grid.GetColumnWidth(col));
            cells.push_back(drawn(col));
        }
        EXPECT_EQ(titles, m.titles) << m.from << " to " << m.to;
        EXPECT_EQ(widths, m.widths) << m.from << " to " << m.to;
        for (std::size_t col = 0; col < cells.size(); ++col)
            EXPECT_EQ(cells[col], W(view.GetCellText(1, view.GetColumnIdAt(static_cast<int>(col)))));
        EXPECT_EQ(cells[static_cast<std::size_t>(m.valueAt)], W(H.Global->FormatPrice(7.25)));
        EXPECT_NE(grid.GetItemFormat(1, m.valueAt) & DT_RIGHT, 0u) << "the value stays right aligned";
        // A neighbour that is not the Value column: position 0 when Value stands at 1, otherwise
        // position 1. It must not have taken over the right alignment.
        EXPECT_EQ(grid.GetItemFormat(1, m.valueAt == 1 ? 0 : 1) & DT_RIGHT, 0u);
        frame->SaveSettings(1);
        EXPECT_EQ(W(Key(_T("Scanner-1"), _T("Columns"))), m.columns);
    }
    EXPECT_EQ(W(view.CopyAllText()).substr(0, 5), L"MOVE\t");
    // Widths are saved by position like the ids, so the 70 of the time column is now last.
    EXPECT_EQ(W(Key(_T("Scanner-1"), _T("ColWidths"))), L"60 60 90 70");
}

// "Column &Header" hides the header row and shows it again at 1.44 times a
// data row; the settings dialog's OK keeps it as the command left it.
TEST_F(ScannerWindow, TheHeaderRowFollowsItsCommandThroughTheSettingsDialog)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CScannerFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CGridCtrl& grid = frame->View->Grid;
    // Stands in for the modal loop: creates the dialog's window as a modeless one, clicks OK and
    // reports IDOK to the command. Any other dialog, or one that cannot be created, counts as
    // cancelled.
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* up = dynamic_cast<CScannerSettingsDlg*>(dialog);
        if (up == nullptr || !up->Create(CScannerSettingsDlg::FormId, H.Frame.get()))
            return IDCANCEL;
        up->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // Ending a dialog that was not started modally hides its window but does not destroy it,
        // so the window is destroyed here if it is still there.
        if (up->GetSafeHwnd() != nullptr)
            up->DestroyWindow();
        return IDOK;
    };
    // The product is cut, not rounded: a data row of 20 pixels gives 28.8 and so a header of 28.
    const int shown = static_cast<int>(1.44 * grid.GetRowHeight(1));
    EXPECT_EQ(grid.GetRowHeight(0), shown);
    // An OK with no change keeps the data rows at the default cell's height.
    frame->View->SendMessage(WM_COMMAND, scannerids::SettingsCommand);
    EXPECT_EQ(grid.GetRowHeight(1), grid.GetDefCellHeight());
    EXPECT_EQ(grid.GetRowHeight(scanner::GridRows), grid.GetDefCellHeight());
    EXPECT_EQ(grid.GetRowHeight(0), shown);
    // Each turn sends the command once: the first hides the header, which is row height 0, the
    // second shows it again. The dialog's OK follows each time and must leave both states alone.
    for (bool header : {false, true}) {
        frame->SendMessage(WM_COMMAND, scannerids::ColumnHeaderCommand);
        EXPECT_EQ(frame->View->Settings.ShowHeader, header);
        EXPECT_EQ(grid.GetRowHeight(0), header ? static_cast<int>(1.44 * grid.GetRowHeight(1)) : 0);
        frame->View->SendMessage(WM_COMMAND, scannerids::SettingsCommand);
        EXPECT_EQ(grid.GetRowHeight(0), header ? static_cast<int>(1.44 * grid.GetRowHeight(1)) : 0)
            << "after the dialog's OK, header " << header;
    }
}

TEST_F(ScannerWindow, SettingsDialogRefusesNoActionAndShowsColumnsAgainAt70)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CScannerFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CScannerView& view = *frame->View;
    // An action the dialog's list does not have, so the combo opens with nothing selected.
    view.Settings.DoubleClickAction = 9;
    // 55 differs from the column's first width of 60 and from 70, so the width after ticking it
    // again tells which value was used.
    view.Grid.SetColumnWidth(2, 55);
    // The hook captures this by reference, so each round only assigns a new act before sending the
    // settings command.
    std::function<bool(CScannerSettingsDlg&)> act;
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* up = dynamic_cast<CScannerSettingsDlg*>(dialog);
        if (up == nullptr || !up->Create(CScannerSettingsDlg::FormId, H.Frame.get()))
            return IDCANCEL;
        up->ShowWindow(SW_SHOW);
        const bool ok = act(*up);
        if (ok)
            up->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // An accepted OK hides the dialog, a refused one leaves it visible. Taking the window's
        // state rather than the click keeps a refused OK from being reported as IDOK.
        const bool closed = up->GetSafeHwnd() == nullptr || !up->IsWindowVisible();
        if (up->GetSafeHwnd() != nullptr)
            up->DestroyWindow();
        return ok && closed ? IDOK : IDCANCEL;
    };
    auto combo = [](CDialog& d, UINT id) { return static_cast<CComboBox*>(d.GetDlgItem(static_cast<int>(id))); };
    auto list = [](CDialog& d) { return static_cast<CCheckListBox*>(d.GetDlgItem(CScannerSettingsDlg::ColumnsId)); };
    // An action of 9: none selected, OK refused with the message.
    act = [&](CScannerSettingsDlg& d) {
        // The program's own combos and edit.
        auto control = [&](UINT id) { return CWnd::FromHandlePermanent(d.GetDlgItem(static_cast<int>(id))->GetSafeHwnd()); };
        // FromHandlePermanent gives the object that is attached to the handle and never makes a
        // temporary wrapper, so the casts test the class really in use.
        for (UINT id : {CScannerSettingsDlg::ComparisonId, CScannerSettingsDlg::ColourModeId, CScannerSettingsDlg::DoubleClickId})
            EXPECT_NE(dynamic_cast<CQelCombo*>(control(id)), nullptr) << id;
        EXPECT_NE(dynamic_cast<CQelEdit*>(control(CScannerSettingsDlg::ThresholdId)), nullptr);
        // -1 is what a combo reports when nothing is selected.
        EXPECT_EQ(combo(d, CScannerSettingsDlg::DoubleClickId)->GetCurSel(), -1);
        EXPECT_EQ(combo(d, CScannerSettingsDlg::ComparisonId)->GetCurSel(), 1);
        CString shown;
        combo(d, CScannerSettingsDlg::ComparisonId)->GetLBText(1, shown);
        EXPECT_EQ(W(shown), L">");
        // Queued before the click, because the message box is shown and answered inside the
        // SendMessage below.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        const std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes.empty() ? std::wstring() : W(boxes[0].text), L"Please select a double-click action.");
        EXPECT_TRUE(d.IsWindowVisible()) << "the dialog stays";
        // Value unticked.
        list(d)->SetCheck(2, 0);
        // A valid action now, so the OK that the hook sends once this returns true goes through.
        combo(d, CScannerSettingsDlg::DoubleClickId)->SetCurSel(3);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(d.GetSafeHwnd(), qel::Utf8ToWide((Folder() + "scanner-settings.png").c_str())));
        return true;
    };
    view.SendMessage(WM_COMMAND, scannerids::SettingsCommand);
    EXPECT_EQ(view.Settings.DoubleClickAction, 3);
    EXPECT_EQ(view.Grid.GetColumnWidth(2), 0);
    // Ticked again: 70, not its former width.
    act = [&](CScannerSettingsDlg& d) {
        list(d)->SetCheck(2, 1);
        CheckDlgButton(d.GetSafeHwnd(), CScannerSettingsDlg::MultiSymId, BST_CHECKED);
        return true;
    };
    view.SendMessage(WM_COMMAND, scannerids::SettingsCommand);
    EXPECT_EQ(view.Grid.GetColumnWidth(2), 70);
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_NE(W(caption).find(L"[Multiple Symbols]"), std::wstring::npos) << W(caption);
}

TEST_F(ScannerWindow, MalformedKeysAreSkipped)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const CString ini = H.Global->LastStateIni;
    // The third number is unreadable, so the whole place is dropped and the window opens at its
    // default width of 305.
    WritePrivateProfileString(_T("Scanner-0"), _T("WindowPos"), _T("10 20 x 40"), ini);
    WritePrivateProfileString(_T("Scanner-0"), _T("SkinBackColor"), _T("zz"), ini);
    WritePrivateProfileString(_T("Scanner-0"), _T("SkinTextColor"), _T("255 7"), ini);
    WritePrivateProfileString(_T("Scanner-0"), _T("Columns"), _T("3 9 -3 x"), ini);
    WritePrivateProfileString(_T("Scanner-0"), _T("ColWidths"), _T("50 abc"), ini);
    WritePrivateProfileString(_T("Scanner-0"), _T("ControlBars"), _T("1"), ini);
    CScannerFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CRect rect;
    frame->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width() + frame->WidthAdjust, 305) << "no place from a bad WindowPos";
    EXPECT_EQ(frame->View->Settings.Colours[CScannerSettings::Back], RGB(0, 0, 0));
    // Numbers missing at the end of a colour count as 0: "255 7" becomes 255, 7, 0.
    EXPECT_EQ(frame->View->Settings.Colours[CScannerSettings::Text], RGB(255, 7, 0));
    // From "3 9 -3 x" only the 3 is usable. It takes the first place, and the ids not named fill
    // the rest, so no id may appear twice.
    EXPECT_EQ(frame->View->GetColumnIdAt(0), scanner::TriggerColumn);
    for (int j = 1; j < frame->View->Grid.GetColumnCount(); ++j)
        EXPECT_NE(frame->View->GetColumnIdAt(j), scanner::TriggerColumn) << "each id once";
    EXPECT_EQ(frame->GetMenu(), nullptr) << "a missing ControlBars number is 0";
}

TEST_F(ScannerWindow, NumberedSectionsSaveAsTheTemplateSays)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const CString ini = H.Global->LastStateIni;
    CString longList;
    // A piece such as "SYM0000," is 8 characters long, so the loop ends after 750 pieces at
    // exactly 6000 characters.
    for (int i = 0; longList.GetLength() < 6000; ++i) {
        CString symbol;
        symbol.Format(_T("SYM%04d,"), i);
        longList += symbol;
    }
    // Left, top, right and bottom: 345 - 40 and 650 - 50 give the size of 305 by 600 that the
    // second window is checked for.
    WritePrivateProfileString(_T("Scanner-0"), _T("WindowPos"), _T("40 50 345 650"), ini);
    CScannerFrame* first = OpenFromMenu();
    ASSERT_NE(first, nullptr);
    CRect rect;
    first->GetWindowRect(&rect);
    EXPECT_EQ(rect.left, 40) << "the first window takes the template's place";
    // A second window takes the template's size only.
    CScannerFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr);
    second->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width() + second->WidthAdjust, 305);
    EXPECT_EQ(rect.Height() + second->HeightAdjust, 600);
    // Closed before the saves below, so that the sections are written by the first window alone.
    second->CloseFrame();
    qel::gui::PumpPending();

    // "Scanner-1" writes "Scanner-0" too, without the window's own keys.
    CScannerView& view = *first->View;
    // LinkGroup belongs to the one window and must stay out of the template, while the price
    // filter set next is a setting that both sections get.
    first->LinkGroup = 3;
    view.Settings.Filter.PriceOn = true;
    first->SectionName = _T("Scanner-1");
    // Pieces followed by a comma only; nothing after an empty piece.
    for (auto [value, count] : {std::pair{L"IBM,MSFT,AAPL", 2u}, std::pair{L"IBM,,MSFT,", 1u}, std::pair{L",IBM,", 0u}}) {
        // "IBM,MSFT,AAPL" gives 2, as no comma follows AAPL; "IBM,,MSFT," gives 1, as reading
        // stops at the empty piece; ",IBM," gives 0. The falling counts also show that each load
        // starts from an empty set.
        WritePrivateProfileString(_T("Scanner-1"), _T("SymbolList"), value, ini);
        view.LoadSymbolList();
        EXPECT_EQ(view.Symbols.size(), count) << value;
    }
    EXPECT_EQ(view.Symbols.count(_T("MSFT")), 0u);
    WritePrivateProfileString(_T("Scanner-1"), _T("SymbolList"), longList, ini);
    view.LoadSymbolList();
    // 6000 / 8 = 750 symbols; a list cut short by a fixed buffer would give fewer.
    EXPECT_EQ(view.Symbols.size(), static_cast<std::size_t>(longList.GetLength() / 8)) << "read whole";
    // A null value deletes the key, so a LinkGroup found in the template afterwards could only
    // come from the save.
    WritePrivateProfileString(_T("Scanner-0"), _T("LinkGroup"), nullptr, ini);
    first->SaveSettings(1);
    EXPECT_EQ(W(Key(_T("Scanner-1"), _T("LinkGroup"))), L"3");
    EXPECT_EQ(Key(_T("Scanner-1"), _T("SymbolList")).GetLength(), longList.GetLength());
    EXPECT_EQ(W(Key(_T("Scanner-0"), _T("PriceHLOn"))), L"1");
    EXPECT_TRUE(Key(_T("Scanner-0"), _T("LinkGroup")).IsEmpty());
    EXPECT_TRUE(Key(_T("Scanner-0"), _T("SymbolList")).IsEmpty());
    EXPECT_EQ(W(Key(_T("Scanner-1"), _T("Columns"))), L"0 1 2 3");
    EXPECT_EQ(W(Key(_T("Scanner-1"), _T("ColWidths"))), L"70 60 60 90");

    // The keys ControlBars replaced go from both sections.
    for (LPCTSTR section : {_T("Scanner-1"), _T("Scanner-0")})
        for (LPCTSTR key : {_T("ShowTitle"), _T("ShowMenu"), _T("ShowTool"), _T("ShowStatus")})
            WritePrivateProfileString(section, key, _T("1"), ini);
    // The old keys were planted in both sections just above, so their absence afterwards is the
    // work of this save.
    first->SaveSettings(1);
    for (LPCTSTR section : {_T("Scanner-1"), _T("Scanner-0")})
        for (LPCTSTR key : {_T("ShowTitle"), _T("ShowMenu"), _T("ShowTool"), _T("ShowStatus")})
            EXPECT_TRUE(Key(section, key).IsEmpty()) << W(section) << " " << W(key);
    EXPECT_FALSE(Key(_T("Scanner-0"), _T("ControlBars")).IsEmpty());

    // "Close All" writes nothing; the user's close writes the template.
    view.Settings.Filter.PriceOn = false;
    // The last save left PriceHLOn at 1 in the template, so the 0 read below can only come from
    // the close.
    view.Settings.ShowHeader = false;
    first->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(W(Key(_T("Scanner-0"), _T("ShowHeader"))), L"0");
    EXPECT_EQ(W(Key(_T("Scanner-0"), _T("PriceHLOn"))), L"0");
}

} // namespace
