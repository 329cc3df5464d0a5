// The time and sales window's requests, symbol bar, symbol list, saved keys
// and commands, after the demo login.
#include "TimeSalesFixture.h"

#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <cstring>

namespace {

using namespace timesales_test;

// Enters one symbol per case and looks only at the requests sent after that case's own mark, so
// that an earlier case's request cannot satisfy a later one.
TEST_F(TimeSalesWindow, TheRequestsFollowTheModeAndTheSymbol)
{
    CTasFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTasGridView& view = *frame->View;
    // Modes 1 and 3 ask for quotes, type "Q" with one record. The option in mode 2 asks for type
    // "N" with 100 records from the options object, and its market moves behind the "@": the ".O"
    // of the symbol becomes "@O".
    struct Case {
        int mode;
        const char* symbol;
        const char* syms;
        const char* type;
        const char* count;
        const char* object;
    } cases[] = {
        {1, "MSFT", "MSFT@&", "Q", "1", "-CHARTS-"},
        {3, "AAPL", "AAPL@&", "Q", "1", "-CHARTS-"},
        {2, "AAPL270115C185.O", "AAPL270115C185@O", "N", "100", "-QUOTES.OPT-"},
    };
    for (const Case& c : cases) {
        // The mode is set before the symbol is entered, because the request is made from the mode
        // in force at that moment.
        view.Settings.Mode = c.mode;
        const Marks before = Mark();
        Enter(*frame, CString(c.symbol));
        ASSERT_TRUE(H.PumpUntil([&] {
            // Request id -2 is the snapshot's, which names the symbol with its market just as the
            // option's request does. Without this test the snapshot could be taken for the request
            // that is meant here.
            for (const CPeerFrame& f : RequestsSince(before))
                if (f.Field("Syms") == c.syms && f.Field("RqstId") != "-2" && f.Field("Registering") == "1")
                    return true;
            return false;
        })) << c.symbol;
        // Checks each matching request, not just the first one that ended the wait.
        for (const CPeerFrame& f : RequestsSince(before))
            if (f.Field("Syms") == c.syms && f.Field("RqstId") != "-2" && f.Field("Registering") == "1") {
                EXPECT_EQ(f.Field("TimeSalesType"), c.type) << c.symbol;
                EXPECT_EQ(f.Field("RecordCnt"), c.count) << c.symbol;
                EXPECT_EQ(f.Field("Object"), c.object) << c.symbol;
            }
    }
    // The same symbol again sends nothing.
    H.PumpUntil([] { return false; }, 200);
    // The predicate before this never holds, so that pump runs its full 200 ms and late requests
    // fall before the mark. The same is done after Enter, since a request that is not sent can
    // only be shown by waiting a while.
    const Marks settled = Mark();
    Enter(*frame, _T("AAPL270115C185.O"));
    H.PumpUntil([] { return false; }, 300);
    EXPECT_TRUE(RequestsSince(settled).empty());
}

// The bar compares its text with the symbol the window shows, so the colour changes with typed
// text alone and goes back once the text matches again. No Enter is needed for either.
TEST_F(TimeSalesWindow, TheSymbolBarClearsOnBackspaceAndColoursAChangedText)
{
    CTasFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    Enter(*frame, _T("IBM.N"));
    frame->SymbolBar.UpdateSymbolColor();
    EXPECT_EQ(frame->SymbolBar.ComboBack, RGB(24, 24, 24));
    // Sets the text without Enter, so the window still shows the earlier symbol. A different
    // market after the dot is enough to count as changed.
    frame->SymbolBar.Combo.SetWindowText(_T("IBM.P"));
    frame->SymbolBar.UpdateSymbolColor();
    EXPECT_EQ(frame->SymbolBar.ComboBack, RGB(0, 114, 198)) << "the text differs from the shown symbol";
    frame->SymbolBar.Combo.SetWindowText(_T("IBM.N"));
    frame->SymbolBar.UpdateSymbolColor();
    EXPECT_EQ(frame->SymbolBar.ComboBack, RGB(24, 24, 24));
    MSG msg{};
    // A combo's keys go to its edit child, so the message is addressed to that; without a child
    // the combo itself is the target. PreTranslateMessage is called directly because that is where
    // the bar catches the key.
    CWnd* edit = frame->SymbolBar.Combo.GetWindow(GW_CHILD);
    msg.hwnd = edit != nullptr ? edit->GetSafeHwnd() : frame->SymbolBar.Combo.GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_BACK;
    // TRUE means the key is used up and never reaches the edit control, which would otherwise
    // remove a single character.
    EXPECT_TRUE(frame->SymbolBar.PreTranslateMessage(&msg));
    EXPECT_TRUE(frame->SymbolBar.ComboText().IsEmpty()) << "one Backspace empties the whole text";
}

// Prints are gathered as they arrive and the grid is brought up to date on the blink timer, so the
// number of ShowRows calls depends on the ticks that find something new and not on the number of
// prints.
TEST_F(TimeSalesWindow, ManyPrintsBetweenTicksAreShownOnce)
{
    CTasFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTasGridView& view = *frame->View;
    Enter(*frame, _T("SYN.N"));
    // This tick takes in whatever entering the symbol left to show, so that the count read next is
    // a steady starting point.
    frame->OnBlinkTimer();
    const int shown = view.Intake.ShowRowsCalls();
    // Prices run from 10 to 29. The newest print is on top, so row 0 must show 29 after the tick.
    for (int i = 0; i < 20; ++i) {
        CQuoteMsg print;
        print.Sym = "SYN";
        print.Object = "SYN@t";
        print.LastMarket = 'N';
        print.LastPrice = 10 + i;
        print.LastSize = 100;
        print.Valid1 = CQuoteMsg::LastValid;
        frame->OnUpdateMsg(&print, 0);
    }
    // A level 1 update of the snapshot's registration is no row.
    CQuoteMsg level1;
    // Same symbol and market as the prints, but the object is "SYN@N" and not "SYN@t", and that
    // alone keeps it out of the rows. Taken as a print, it would put 99 into row 0 and make 21
    // rows.
    level1.Sym = "SYN";
    level1.Object = "SYN@N";
    level1.LastMarket = 'N';
    level1.LastPrice = 99;
    level1.Valid1 = CQuoteMsg::LastValid;
    frame->OnUpdateMsg(&level1, 0);
    frame->OnBlinkTimer();
    // The second tick has nothing new to show, so the count goes up by one for both ticks
    // together.
    frame->OnBlinkTimer();
    EXPECT_EQ(view.Intake.ShowRowsCalls(), shown + 1);
    EXPECT_EQ(CString(view.Intake.DataRows()[0]->Row->PriceText), H.Global->FormatPrice(29));
    EXPECT_EQ(FilledRows(view), 20);
}

// Fills the list to its limit from the file, tries one more from the bar, then empties the list to
// follow two markets of one symbol. A stream belongs to the symbol and is shared by its listed
// markets.
TEST_F(TimeSalesWindow, TheListTakesAHundredSymbolsAndReleasesOnlyTheLastMarket)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // 101 symbols saved for window 1: the first 100 load, with a warning.
    CString list;
    // Gives S000 to S100, each with a comma after it. The last one needs its comma as well,
    // because a symbol without one is not read and the list would then hold exactly 100.
    for (int i = 0; i < 101; ++i)
        list.AppendFormat(_T("S%03d,"), i);
    WritePrivateProfileString(_T("TimeAndSales-1"), _T("SymbolList"), list, H.Global->LastStateIni);
    WritePrivateProfileString(_T("TimeAndSales-1"), _T("TasSettings"), _T("8"), H.Global->LastStateIni);
    *H.Global->KindCounter(105) = 1; // as a layout numbers it
    // The warning comes up while the window is being created, before OpenFromMenu has attached its
    // own recorder. It is therefore looked for among the program's box records and not in Boxes,
    // and its answer has to be queued beforehand.
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    CTasFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->SectionName, CString(_T("TimeAndSales-1")));
    CTasGridView& view = *frame->View;
    ASSERT_TRUE(view.Settings.MultipleSymbols);
    EXPECT_EQ(view.Intake.ListedCount(), 100);
    const auto loadBoxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(loadBoxes.size(), 1u);
    EXPECT_EQ(loadBoxes[0].text,
              CString(_T("Unable to load entire symbol list.  Number of symbols in list exceeds maximum allowable.")));
    EXPECT_EQ(loadBoxes[0].caption, CString(_T("T&S")));
    EXPECT_EQ(frame->SymbolBar.Combo.GetCount(), 100);
    CString title;
    frame->GetWindowText(title);
    EXPECT_GE(title.Find(_T("[Multiple Symbols]")), 0);
    // The 101st is refused under "T&S".
    Boxes.clear();
    // Serves two checks: that the refused symbol sends no request, and further down that the first
    // symbol added to the emptied list does.
    const Marks before = Mark();
    frame->SymbolBar.Combo.SetWindowText(_T("IBM"));
    frame->AddBarSymbolToList();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Captions.back(), CString(_T("T&S")));
    EXPECT_GE(Boxes[0].Find(_T("Unable to add symbol to list.")), 0);
    // Waits the full 200 ms before the check, to give an unwanted request time to arrive.
    H.PumpUntil([] { return false; }, 200);
    EXPECT_EQ(Find(RequestsSince(before), "IBM@t"), nullptr);
    // Two markets of one symbol: releasing one sends nothing.
    view.ClearSymbolList(true);
    EXPECT_EQ(view.Intake.ListedCount(), 0);
    // Both entries are the same symbol with different markets, so one "@t" stream carries the
    // prints of both.
    frame->SymbolBar.Combo.SetWindowText(_T("AAPL.Q"));
    frame->AddBarSymbolToList();
    frame->SymbolBar.Combo.SetWindowText(_T("AAPL.P"));
    frame->AddBarSymbolToList();
    ASSERT_TRUE(H.PumpUntil([&] { return Find(RequestsSince(before), "AAPL@t") != nullptr; }));
    const Marks listed = Mark();
    frame->RemoveListSymbol(_T("AAPL.Q"));
    H.PumpUntil([] { return false; }, 200);
    EXPECT_EQ(Find(RequestsSince(listed), "AAPL@t", "0"), nullptr) << "AAPL.P still listed";
    // With its last market gone the symbol has no use for the stream, and the release goes out
    // with Registering 0. The mark taken before the first removal still fits, as that removal sent
    // nothing.
    frame->RemoveListSymbol(_T("AAPL.P"));
    EXPECT_TRUE(H.PumpUntil([&] { return Find(RequestsSince(listed), "AAPL@t", "0") != nullptr; }));
}

// "Allow multiple symbols" switched on takes the window's symbol into the
// list; switched off, the whole list is released and forgotten.
TEST_F(TimeSalesWindow, SwitchingTheListModeMovesTheSymbolInAndReleasesTheList)
{
    CTasFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTasGridView& view = *frame->View;
    view.Settings.Mode = 2;
    Enter(*frame, _T("IBM"));
    ASSERT_TRUE(H.PumpUntil([&] { return Find(RequestsSince({}), "IBM@t") != nullptr; })) << H.LogText();
    // "Symbol List..." is offered only while the window follows a list.
    struct Probe : CCmdUI {
        // Keeps the answer in a field instead of passing it to a menu item, so the command's state
        // can be asked without a menu.
        void Enable(BOOL on) override { enabled = on != FALSE; }
        bool enabled = true;
    } probe;
    probe.m_nID = 33132;
    // FALSE tells DoUpdate not to disable a command merely because it has no handler, so the false
    // seen here comes from the frame's own update handler.
    probe.DoUpdate(frame, FALSE);
    EXPECT_FALSE(probe.enabled) << "one symbol";
    CTasGridView::SheetValues values;
    // Stands for what the settings sheet hands back on OK. It starts from the view's current
    // settings, so that the list mode is the only setting that changes.
    values.Settings = view.Settings;
    values.Settings.MultipleSymbols = true;
    values.ColumnStates.assign(tas::ColumnCount, 0);
    // Each column keeps the state its present width implies. Left at 0, the states would hide the
    // shown columns along with the change of mode.
    for (int i = 0; i < view.Grid.GetColumnCount() && i < tas::ColumnCount; ++i)
        values.ColumnStates[static_cast<std::size_t>(i)] = view.Grid.GetColumnWidth(i) > 0 ? 1 : 0;
    view.ApplySheet(values);
    EXPECT_EQ(view.Intake.ListedCount(), 1);
    // In list mode the symbol lives in the list and no longer as the window's own, so JoinedSymbol
    // is empty although the bar still shows the text.
    EXPECT_TRUE(frame->JoinedSymbol().IsEmpty());
    EXPECT_EQ(frame->SymbolBar.ComboText(), CString(_T("IBM")));
    CString title;
    frame->GetWindowText(title);
    EXPECT_GE(title.Find(_T("[Multiple Symbols]")), 0) << CStringA(title).GetString();
    probe.DoUpdate(frame, FALSE);
    EXPECT_TRUE(probe.enabled) << "a list";
    // Lets the requests of the switch arrive before the mark, so that the release found afterwards
    // comes from leaving the list mode.
    H.PumpUntil([] { return false; }, 200);
    const Marks listed = Mark();
    values.Settings.MultipleSymbols = false;
    view.ApplySheet(values);
    EXPECT_EQ(view.Intake.ListedCount(), 0);
    EXPECT_TRUE(H.PumpUntil([&] { return Find(RequestsSince(listed), "IBM@t", "0") != nullptr; })) << H.LogText();
    probe.DoUpdate(frame, FALSE);
    EXPECT_FALSE(probe.enabled) << "back to one symbol";
}

// Follows one window through its column widths, the copied text and two kinds of saving. The steps
// build on each other: the print needs the symbol entered here, and the last saves need that
// symbol joined.
TEST_F(TimeSalesWindow, KeysColumnsAndTheTemplate)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    *H.Global->KindCounter(105) = 2;
    CTasFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTasGridView& view = *frame->View;
    // A new window: Time, Price, Last Sz and Mkt at 60.
    for (int col = 0; col < view.Grid.GetColumnCount(); ++col) {
        // Widths are stored by grid position while the defaults go by id, so the id is looked up
        // for each position.
        const int id = view.GetColumnId(col);
        EXPECT_EQ(view.Grid.GetColumnWidth(col), id >= 1 && id <= 4 ? 60 : 0) << id;
    }
    EXPECT_EQ(view.Grid.GetItemText(0, 1), CString(_T("Time")));
    // A ticked column of width 0 comes back at 70; an unticked one goes.
    CTasGridView::SheetValues values;
    values.Settings = view.Settings;
    // Entry 5 is ticked at width 0 and comes back at 70, entry 1 is ticked at 60 and keeps its
    // width, and entry 4 loses its tick and drops to 0.
    values.ColumnStates = {0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    view.ApplySheet(values);
    EXPECT_EQ(view.Grid.GetColumnWidth(5), 70);
    EXPECT_EQ(view.Grid.GetColumnWidth(1), 60);
    EXPECT_EQ(view.Grid.GetColumnWidth(4), 0);
    // Copy All: Sym hidden at grid position 0, so each line begins with a tab.
    Enter(*frame, _T("SYN.N"));
    CQuoteMsg print;
    print.Sym = "SYN";
    print.Object = "SYN@t";
    print.LastMarket = 'N';
    print.LastPrice = 12.5;
    print.LastSize = 200;
    print.UpdateTime = "101112";
    print.Valid1 = CQuoteMsg::LastValid;
    frame->OnUpdateMsg(&print, 0);
    frame->OnBlinkTimer();
    const CString copied = view.CopyAllText();
    // Ten characters: the tab after the empty hidden column, the eight of the time, and the tab
    // that follows. The print's "101112" gets its colons on the way.
    EXPECT_EQ(copied.Left(10), CString(_T("\t10:11:12\t")));
    int lines = 1;
    // Counts line breaks, starting at 1 because the last line has none after it. 150 lines are the
    // data rows without the header, empty rows included.
    for (int i = 0; i + 1 < copied.GetLength(); ++i)
        if (copied[i] == _T('\r') && copied[i + 1] == _T('\n'))
            ++lines;
    EXPECT_EQ(lines, 150);
    // "Save Current as Default": the template in .\$QelDef.ini without the
    // open window's keys, the window's own section untouched.
    frame->LinkGroup = 2;
    const CString section = frame->SectionName;
    // The section says 3 while the running view has mode 2. A template with 2 is thus known to
    // come from the view, and a section that still says 3 was not written on the way.
    WritePrivateProfileString(section, _T("Mode"), _T("3"), H.Global->LastStateIni);
    view.OnSaveAsDefault();
    const CString defaults = _T(".\\$QelDef.ini");
    EXPECT_EQ(GetPrivateProfileString(_T("TimeAndSales-0"), _T("Mode"), _T(""), defaults), CString(_T("2")));
    // The link group was set to 2 above, so a plain save would have written that key. The second
    // check makes sure that the template's section is not left behind in the state file either.
    for (LPCTSTR key : {_T("Tabstop"), _T("Topmost"), _T("LinkGroup"), _T("LinkTarget"), _T("SymbolList")}) {
        EXPECT_TRUE(GetPrivateProfileString(_T("TimeAndSales-0"), key, _T(""), defaults).IsEmpty()) << CStringA(key).GetString();
        EXPECT_TRUE(GetPrivateProfileString(_T("TimeAndSales-0"), key, _T(""), H.Global->LastStateIni).IsEmpty());
    }
    EXPECT_EQ(GetPrivateProfileString(section, _T("Mode"), _T(""), H.Global->LastStateIni), CString(_T("3")));
    EXPECT_EQ(frame->SectionName, section);
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes.back(), CString(_T("Defaults saved.")));
    // Saving without a symbol leaves the older Symbol key in place.
    view.SaveSettings(false);
    // The symbol is still joined at this first save, which writes the key that the second save has
    // to leave alone.
    EXPECT_EQ(GetPrivateProfileString(section, _T("Symbol"), _T(""), H.Global->LastStateIni), CString(_T("SYN.N")));
    // The false releases the window's own symbol and leaves JoinedSymbol empty, which is the state
    // the next save is about.
    frame->RequestSymbol(frame->JoinedSymbol(), false, view.Settings.Mode);
    ASSERT_TRUE(frame->JoinedSymbol().IsEmpty());
    view.SaveSettings(false);
    EXPECT_EQ(GetPrivateProfileString(section, _T("Symbol"), _T(""), H.Global->LastStateIni), CString(_T("SYN.N")));
}

// The grid's headers are the string table's; a font value that cannot be
// read gives the program's default list font as it is.
TEST_F(TimeSalesWindow, HeadersFromTheStringTableAndTheDefaultFont)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTasFrame* first = OpenFromMenu();
    ASSERT_NE(first, nullptr) << H.LogText();
    // Indexed by column id and not by grid position, one entry for each of the 13 ids. The range
    // assertion in the loop keeps a strange id from reading past the end.
    const UINT headerIds[] = {2619, 2679, 2781, 2843, 6025, 6028, 7333, 7334, 2609, 5716, 5717, 5718, 5719};
    for (int col = 0; col < first->View->Grid.GetColumnCount(); ++col) {
        const int id = first->View->GetColumnId(col);
        ASSERT_TRUE(id >= 0 && id < 13);
        // If the string were missing from the table, the comparison below could hold with two
        // empty texts.
        EXPECT_FALSE(LoadResString(headerIds[id]).IsEmpty()) << headerIds[id];
        EXPECT_EQ(first->View->Grid.GetItemText(0, col), LoadResString(headerIds[id])) << id;
    }
    // Both are copied before the window is destroyed, because the frame must not be used after
    // that.
    const CString section = first->SectionName;
    const CString file = first->SectionFile();
    first->DestroyWindow();
    qel::gui::PumpPending();

    WritePrivateProfileString(section, _T("SkinFont"), _T("Arial,0,0"), file);
    CTasFrame* unread = OpenFromMenu();
    // The key is removed as soon as the window has read it and before the assertions, so that it
    // does not stay in the file when one of them ends the test.
    WritePrivateProfileString(section, _T("SkinFont"), nullptr, file);
    ASSERT_NE(unread, nullptr);
    ASSERT_EQ(unread->SectionName, section);
    ASSERT_NE(H.Global->Font, nullptr);
    LOGFONT shared{};
    ASSERT_NE(H.Global->Font->GetLogFont(&shared), 0);
    LOGFONT font{};
    ASSERT_NE(unread->View->Font->GetLogFont(&font), 0);
    // Compares the whole structure, so height and weight have to agree as well as the face name.
    EXPECT_EQ(std::memcmp(&font, &shared, sizeof shared), 0) << qel::WideToUtf8(CString(font.lfFaceName));
}

TEST_F(TimeSalesWindow, BadInputIsSkipped)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // Each value is unreadable in part or as a whole, and the column list has ids outside the
    // known range. The window must still open with its 150 rows and the header.
    for (const auto& [key, value] : {std::pair<LPCTSTR, LPCTSTR>{_T("WindowPos"), _T("10 x 5")},
                                     {_T("ColWidths"), _T("a b c")}, {_T("SkinBackColor"), _T("red")},
                                     {_T("Columns"), _T("99 -4 3")}})
        WritePrivateProfileString(_T("TimeAndSales-1"), key, value, H.Global->LastStateIni);
    *H.Global->KindCounter(105) = 1; // as a layout numbers it
    CTasFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CTasGridView& view = *frame->View;
    EXPECT_EQ(view.Grid.GetRowCount(), 151);
    // A dropped text without a symbol changes nothing; one with a symbol
    // becomes the window's.
    EXPECT_FALSE(view.DropSymbolText(_T("garbage")));
    EXPECT_TRUE(frame->BaseSymbol.IsEmpty());
    // Builds the dropped text with the same class that encodes a dragged symbol, in contrast to
    // the bare word refused above.
    CDragAndDropInfo info;
    info.m_SymList.AddTail(_T("MSFT"));
    EXPECT_TRUE(view.DropSymbolText(info.IncodeFixString()));
    EXPECT_EQ(frame->BaseSymbol, CString(_T("MSFT")));
    // A quote of another symbol and a reply without items: nothing.
    CQuoteMsg other;
    // The window follows another symbol by now, so this print has to be left out. If it were
    // taken, the tick below would fill one row.
    other.Sym = "AAPL";
    other.Object = "AAPL@t";
    other.LastMarket = 'Q';
    other.Valid1 = CQuoteMsg::LastValid;
    frame->OnUpdateMsg(&other, 0);
    CQuoteRplyMsg empty;
    frame->OnReplyMsg(&empty);
    frame->OnBlinkTimer();
    EXPECT_EQ(FilledRows(view), 0);
}

} // namespace

namespace {

using namespace timesales_test;

TEST_F(TimeSalesWindow, AnOpenerHandsItsSymbolOver)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // The mark comes before the opening because the request goes out as part of it.
    const Marks before = Mark();
    H.Global->OpenTimeAndSales(0, _T("MSFT.Q"));
    auto* frame = dynamic_cast<CTasFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->JoinedSymbol(), CString(_T("MSFT.Q")));
    EXPECT_EQ(frame->SymbolBar.ComboText(), CString(_T("MSFT.Q")));
    EXPECT_TRUE(H.PumpUntil([&] { return Find(RequestsSince(before), "MSFT@t") != nullptr; }));
    // A release ends the wait for the history.
    frame->Busy = true;
    // Busy was set by hand just before this, so only the release can have cleared it.
    frame->RequestSymbol(frame->JoinedSymbol(), false, 2);
    EXPECT_FALSE(frame->Busy);
}

// A link target keeps its symbol and rows when a window without a symbol
// yet is opened and activated: an empty symbol is never linked.
TEST_F(TimeSalesWindow, AWindowWithoutASymbolLinksNothing)
{
    constexpr UINT LinkTargetCommand = 59157;
    CTasFrame* first = LogInAndOpen();
    ASSERT_NE(first, nullptr) << H.LogText();
    Peers.StepMarket(80);
    Enter(*first, _T("IBM.N"));
    // The condition runs the blink timer itself, since rows are filled on a tick. The steps of the
    // market before it give the symbol a history to fill them with.
    ASSERT_TRUE(H.PumpUntil([&] {
        first->OnBlinkTimer();
        return FilledRows(*first->View) > 0;
    })) << H.LogText();
    first->SendMessage(WM_COMMAND, LinkTargetCommand);
    ASSERT_EQ(H.Global->LinkTarget, first);
    const int rows = FilledRows(*first->View);
    const Marks before = Mark();

    CTasFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->JoinedSymbol().IsEmpty());
    // Activation is the moment at which a window passes its symbol on to the link target, so it is
    // sent here while the second window has none.
    second->SendMessage(WM_ACTIVATE, WA_ACTIVE);
    qel::gui::PumpPending();
    first->OnBlinkTimer();
    EXPECT_EQ(first->JoinedSymbol(), CString(_T("IBM.N")));
    EXPECT_EQ(first->SymbolBar.ComboText(), CString(_T("IBM.N")));
    // At least as many rows as before and not exactly as many, because live prints may have come
    // in since.
    EXPECT_GE(FilledRows(*first->View), rows);
    EXPECT_EQ(Find(RequestsSince(before), "IBM@t", "0"), nullptr) << "the target's prints were released";
}

} // namespace

namespace {

using namespace timesales_test;

TEST_F(TimeSalesWindow, ALinkedOptionShowsTheUnderlierOrItselfByTheRule)
{
    CTasFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->LinkGroup = 3;
    // Rule 1 gives the underlier and rule 2 the option; rule 0 leaves it to the global setting,
    // where true gives the option. The first two rows set the global value against their rule,
    // which shows that it has no say there.
    struct Case {
        int rule;
        bool global;
        const wchar_t* shown;
    } cases[] = {
        {1, true, L"AAPL"}, {2, false, L"AAPL270115C185.O"}, {0, true, L"AAPL270115C185.O"}, {0, false, L"AAPL"},
    };
    for (const Case& c : cases) {
        frame->View->Settings.LinkSym = c.rule;
        H.Global->Settings.TasLinkOptionsSym = c.global;
        frame->LinkSymbol(_T("AAPL270115C185.O"), _T("AAPL"), 3, 0, nullptr, 0);
        EXPECT_EQ(frame->JoinedSymbol(), CString(c.shown)) << c.rule << " " << c.global;
        // Moves the window to a third symbol between cases. The second and third case expect the
        // same option, so a link that did nothing could otherwise pass on the symbol left from
        // before.
        frame->ChangeSymbol(_T("IBM"), false);
    }
    // Another group's link is not taken.
    frame->LinkSymbol(_T("MSFT"), CString(), 4, 0, nullptr, 0);
    EXPECT_EQ(frame->JoinedSymbol(), CString(_T("IBM")));
}

// A saved list comes back as it was written: a symbol with a region
// suffix keeps its market before the suffix, as the program joins them.
// A listed option (market "O") is asked for as a plain quote, without time
// and sales; every other listed symbol streams its prints.
TEST_F(TimeSalesWindow, AListedOptionIsRequestedAsAPlainQuote)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    WritePrivateProfileString(_T("TimeAndSales-1"), _T("SymbolList"), _T("AAPL270115C185.O,IBM,"),
                              H.Global->LastStateIni);
    WritePrivateProfileString(_T("TimeAndSales-1"), _T("TasSettings"), _T("8"), H.Global->LastStateIni);
    *H.Global->KindCounter(105) = 1; // as a layout numbers it
    const Marks before = Mark();
    CTasFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->View->Settings.MultipleSymbols);
    // Waits for both requests in one look at the record, as the two can arrive in any order.
    ASSERT_TRUE(H.PumpUntil([&] {
        const auto frames = RequestsSince(before);
        return Find(frames, "AAPL270115C185@O") != nullptr && Find(frames, "IBM@t") != nullptr;
    })) << H.LogText();
    // Kept in a variable because Find returns a pointer into this vector; the two pointers below
    // are valid only as long as it lives.
    const auto frames = RequestsSince(before);
    const CPeerFrame* option = Find(frames, "AAPL270115C185@O");
    EXPECT_EQ(option->Field("TimeSalesType"), "N");
    EXPECT_NE(option->Field("Object"), "-CHARTS-");
    // One record here, where the same option as the window's single symbol in mode 2 asks for 100.
    EXPECT_EQ(option->Field("RecordCnt"), "1");
    const CPeerFrame* stock = Find(frames, "IBM@t"); // a new window shows trades only
    EXPECT_EQ(stock->Field("TimeSalesType"), "T");
    EXPECT_EQ(stock->Field("Object"), "-CHARTS-");
}

TEST_F(TimeSalesWindow, ASavedListKeepsEachSymbolsForm)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // Three forms: without a market, with one, and with a market before a region suffix. In the
    // last the market is taken out of the middle, so the key is "VOD.LN" and the market "L", and
    // saving has to put it back there.
    const CString list = _T("IBM,IBM.N,VOD.L.LN,");
    WritePrivateProfileString(_T("TimeAndSales-1"), _T("SymbolList"), list, H.Global->LastStateIni);
    WritePrivateProfileString(_T("TimeAndSales-1"), _T("TasSettings"), _T("8"), H.Global->LastStateIni);
    *H.Global->KindCounter(105) = 1; // as a layout numbers it
    CTasFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->SectionName, CString(_T("TimeAndSales-1")));
    CTasGridView& view = *frame->View;
    // An assertion and not an expectation, because at() on the next line throws when the key is
    // missing.
    ASSERT_EQ(view.Intake.Markets().count(L"VOD.LN"), 1u);
    EXPECT_EQ(view.Intake.Markets().at(L"VOD.LN").Markets, std::wstring(L"L"));
    // Empties the key first, so the text read back can only be what SaveSettings wrote and not the
    // value put there at the start.
    WritePrivateProfileString(_T("TimeAndSales-1"), _T("SymbolList"), _T(""), H.Global->LastStateIni);
    view.SaveSettings(false);
    const CString saved = GetPrivateProfileString(_T("TimeAndSales-1"), _T("SymbolList"), _T(""), H.Global->LastStateIni);
    EXPECT_STREQ(CStringA(saved).GetString(), CStringA(list).GetString());
}

} // namespace
