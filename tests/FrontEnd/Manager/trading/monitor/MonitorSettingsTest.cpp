// The window's section: defaults, the round trip, the template rules and
// values that do not read.
#include "MonitorFixture.h"

#include <functional>

namespace {

using namespace monitor_test;

// Both helpers reduce a column list to plain numbers so that a test can compare it in one line.
class MonitorSettings : public MonitorWindow {
protected:
    // Gives the ids in list order without the unused entries. Gaps close up, so the result shows
    // the order of the columns but not the slot each one sits in. Duplicates are kept, which the
    // size checks on long lists rely on.
    static std::vector<int> Ids(const std::vector<CQelColumn>& columns)
    {
        std::vector<int> ids;
        // Slot 0 is not a configurable column. The configured ones start at slot 1, as in the
        // column building test, which fills its first entry there.
        for (std::size_t i = 1; i < columns.size(); ++i)
            if (columns[i].Id != -1)
                ids.push_back(columns[i].Id);
        return ids;
    }
    static std::vector<int> Widths(const std::vector<CQelColumn>& columns)
    {
        std::vector<int> widths;
        for (std::size_t i = 1; i < columns.size(); ++i)
            if (columns[i].Width > 0)
                widths.push_back(columns[i].Width);
        return widths;
    }
};

TEST_F(MonitorSettings, AnEmptyFileGivesTheDefaults)
{
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    // These eleven ids are also what the unreadable list test expects to find again when it checks
    // for a size of 11.
    EXPECT_EQ(Ids(view.Columns[0]), std::vector<int>({28, 1, 8, 5, 6, 7, 9, 18, 15, 16, 17}));
    EXPECT_EQ(Ids(view.Columns[2]), std::vector<int>({50, 51, 52, 53, 54, 55, 56}));
    EXPECT_EQ(Ids(view.Columns[3]), std::vector<int>({74, 50, 51, 52, 53, 54, 55, 56}));
    EXPECT_EQ(Ids(view.Columns[4]), Ids(view.Columns[0]));
    EXPECT_EQ(view.Settings.SkinTheme, 100);
    EXPECT_TRUE(view.Settings.SkinGridLines);
    EXPECT_TRUE(view.Settings.ActionPopup);
    EXPECT_EQ(view.CurrentTab, 0);
    // Heading 0 belongs to the expand column and is empty, so index 1 is the first configured
    // column.
    EXPECT_EQ(Headings(view)[1], "Cxl");
}

TEST_F(MonitorSettings, EveryKeyOfAWindowRoundTrips)
{
    // The number at the end matches the one given to SaveSettings below, so the window is read
    // from and saved to the same section.
    const LPCTSTR section = _T("SingleMonitor-3");
    const struct {
        // The sort numbers 3 to 7 and the width lists all differ from each other, so a value saved
        // under a neighbouring key would show. Each width list has as many numbers as its id list:
        // "1 8 6" goes with "40 50 60".
        LPCTSTR key, value;
    } keys[] = {
        {_T("SkinTheme"), _T("7")},          {_T("SkinGridLines"), _T("0")},     {_T("PartialColor"), _T("1 2 3")},
        {_T("CxlColor"), _T("4 5 6")},       {_T("StartupTab"), _T("1")},        {_T("ColorBySide"), _T("1")},
        {_T("ColorPartial"), _T("1")},       {_T("AbbrevSide"), _T("1")},        {_T("RestoreFilter"), _T("1")},
        {_T("SameExpFile"), _T("1")},        {_T("TradeSound"), _T("1")},        {_T("TradePopup"), _T("1")},
        {_T("TradeBeep"), _T("1")},          {_T("OrangeCxl"), _T("1")},         {_T("ActionPopup"), _T("0")},
        {_T("AlwaysHilite"), _T("1")},       {_T("Equity"), _T("0")},            {_T("Options"), _T("1")},
        {_T("Futures"), _T("0")},            {_T("Forex"), _T("1")},             {_T("TradeWav"), _T("/tmp/a.wav")},
        {_T("PartialTradeWav"), _T("/tmp/b.wav")}, {_T("ExportFile"), _T("out.csv")}, {_T("LiveSort"), _T("1")},
        {_T("SaveSort"), _T("1")},           {_T("AllSort"), _T("3")},           {_T("OpenSort"), _T("4")},
        {_T("TradeSort"), _T("5")},          {_T("PriorSort"), _T("6")},         {_T("PriorOrderSort"), _T("7")},
        {_T("AllOrderCols"), _T("1 8 6")},   {_T("OpenOrderCols"), _T("8 1")},   {_T("PdOrderCols"), _T("21 1")},
        {_T("TradeCols"), _T("51 50")},      {_T("PriorCols"), _T("74 51")},     {_T("AllOrderWidths"), _T("40 50 60")},
        {_T("OpenOrderWidths"), _T("41 51")}, {_T("TradeWidths"), _T("42 52")}, {_T("PriorWidths"), _T("43 53")},
        {_T("PdOrderWidths"), _T("44 54")},  {_T("OcDlgPos"), _T("12 34")},      {_T("LinkGroup"), _T("2")},
        {_T("Tabstop"), _T("1")},            {_T("Topmost"), _T("0")},
    };
    for (const auto& k : keys)
        Write(section, k.key, k.value);
    // Must be set before Open, which loads the window from this section.
    Section = section;
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->SectionName, CString(section));
    // Wipe the section, then let the window write it again.
    WritePrivateProfileString(section, nullptr, nullptr, H.Global->LastStateIni);
    // The null key in the call above deletes the whole section. Every value read below was
    // therefore put there by this save; without the deletion the loop would just find its own
    // input again.
    frame->SaveSettings(3);
    for (const auto& k : keys) {
        SCOPED_TRACE(CStringA(k.key).GetString());
        EXPECT_EQ(Read(section, k.key), CString(k.value));
    }
    EXPECT_EQ(Read(section, _T("ShowTitle")), CString(_T("<none>")));
}

TEST_F(MonitorSettings, OnlyWindowOneWritesTheTemplateAndNotItsOwnKeys)
{
    Write(_T("SingleMonitor-0"), _T("LinkGroup"), _T("5"));
    Write(_T("SingleMonitor-0"), _T("Topmost"), _T("1"));
    Write(_T("SingleMonitor-0"), _T("Equity"), _T("0"));
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    EXPECT_EQ(frame->LinkGroup, 0) << "never read from the template";
    EXPECT_FALSE(frame->Topmost);
    EXPECT_EQ(frame->InstBar.Equity, 1);
    // Gives the settings a value that the template does not hold yet, so that a write to it can be
    // seen.
    view.Settings.SkinTheme = 9;
    frame->LinkGroup = 3;
    // Window 2 has to save first. Once window 1 has saved, the template holds a SkinTheme and its
    // absence could no longer be shown.
    frame->SaveSettings(2);
    EXPECT_EQ(Read(_T("SingleMonitor-0"), _T("SkinTheme")), CString(_T("<none>"))) << "window 2 leaves it";
    frame->SaveSettings(1);
    EXPECT_EQ(Read(_T("SingleMonitor-0"), _T("SkinTheme")), CString(_T("9")));
    // The frame now has link group 3 and is not topmost, yet the template keeps the 5 and 1
    // written at the start. The 3 goes to window 1's own section instead.
    EXPECT_EQ(Read(_T("SingleMonitor-0"), _T("LinkGroup")), CString(_T("5")));
    EXPECT_EQ(Read(_T("SingleMonitor-0"), _T("Topmost")), CString(_T("1")));
    EXPECT_EQ(Read(_T("SingleMonitor-1"), _T("LinkGroup")), CString(_T("3")));
    // This key lives in a different file from the window sections. The default is empty, so a
    // missing key fails the comparison.
    EXPECT_EQ(GetPrivateProfileString(_T("Allocation"), _T("AllocNewClear"), _T(""), _T(".\\$QelGlobal.ini")),
              CString(_T("1")));
}

// Unsaved filter conditions: closing with the layout asks once, the
// program's plain close asks nothing, the user's own close asks.
TEST_F(MonitorSettings, TheFilterSaveQuestionComesOncePerClose)
{
    // Adds a condition on id 6 with the number 5 and hands the item over to the filter. Changed is
    // set by hand, so the question does not depend on AddFilter marking the filter.
    const auto changed = [](CSingleMonitorView& view) {
        auto item = std::make_unique<CFilterItem>();
        item->Kind = CFilterItem::KindNumber;
        item->Number = 5;
        view.Filter.AddFilter(6, std::move(item));
        view.Filter.Changed = true;
    };
    struct Case {
        const char* what;
        std::function<void(CSingleMonitorFrame&)> close;
        std::size_t questions;
    } cases[] = {
        {"save and close", [](CSingleMonitorFrame& f) { f.SaveAndClose(1); }, 1},
        {"the program's close", [](CSingleMonitorFrame& f) { f.CloseFrame(); }, 0},
        {"the user's close", [](CSingleMonitorFrame& f) { f.SendMessage(WM_CLOSE); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSingleMonitorFrame* frame = Open();
        ASSERT_NE(frame, nullptr);
        changed(ViewOf(*frame));
        // Drops whatever was recorded while opening, so that the count covers the close alone.
        qel::gui::TakeMessageBoxRecords();
        // More answers than any case expects, so a question asked twice is still answered and
        // shows up as a wrong count.
        for (int i = 0; i < 3; ++i)
            qel::gui::QueueMessageBoxAnswer(IDNO);
        c.close(*frame);
        // Lets posted messages run, so that the questions and the removal of the frame are
        // complete before they are checked.
        qel::gui::PumpPending();
        EXPECT_EQ(qel::gui::TakeMessageBoxRecords().size(), c.questions);
        // Two or three answers are left over here and would otherwise carry into the next case.
        qel::gui::ClearMessageBoxAnswers();
        EXPECT_TRUE(H.Global->Frames.IsEmpty()) << "the window closed";
    }
}

TEST_F(MonitorSettings, ASecondWindowTakesTheTemplatesSizeNotItsPlace)
{
    // The numbers are left, top, right and bottom: 600 - 100 gives the width of 500 and 420 - 120
    // the height of 300 expected below.
    Write(_T("SingleMonitor-0"), _T("WindowPos"), _T("100 120 600 420"));
    Write(_T("SingleMonitor-0"), _T("ControlBars"), _T("1,1,0,1,1"));
    CSingleMonitorFrame* first = Open();
    ASSERT_NE(first, nullptr);
    CRect one;
    first->GetWindowRect(&one);
    EXPECT_EQ(one.left, 100);
    EXPECT_EQ(one.Width(), 500);
    EXPECT_FALSE(first->ShowInstBar) << "the template's fifth number is not applied";
    CSingleMonitorFrame* second = Open();
    ASSERT_NE(second, nullptr);
    CRect two;
    second->GetWindowRect(&two);
    EXPECT_EQ(two.Width(), 500);
    EXPECT_EQ(two.Height(), 300);
    // Only the exact same corner is refused; the second window may still share one coordinate with
    // the first.
    EXPECT_FALSE(two.left == 100 && two.top == 120);
}

// A saved window's "ControlBars" brings its status and instrument bars
// back as they were, and the view fills what the hidden bars leave.
TEST_F(MonitorSettings, AWindowsSectionRestoresItsBars)
{
    // The fourth number is the status bar and the fifth the instrument bar, as the three cases
    // show by clearing them one after the other.
    const struct {
        LPCTSTR bars;
        bool status, instruments;
    } cases[] = {{_T("1,1,0,1,1"), true, true}, {_T("1,1,0,0,1"), false, true}, {_T("1,1,0,0,0"), false, false}};
    Section = _T("SingleMonitor-3");
    for (const auto& c : cases) {
        SCOPED_TRACE(CStringA(c.bars).GetString());
        Write(Section, _T("WindowPos"), _T("20 20 700 400"));
        Write(Section, _T("ControlBars"), c.bars);
        CSingleMonitorFrame* frame = Open();
        ASSERT_NE(frame, nullptr);
        // A child window counts as visible only while its parent is, so the frame must be shown
        // before the bars are asked.
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        qel::gui::PumpPending();
        EXPECT_EQ(frame->ShowInstBar, c.instruments);
        EXPECT_EQ(frame->InstBar.IsWindowVisible() != FALSE, c.instruments);
        EXPECT_EQ(frame->StatusBar.IsWindowVisible() != FALSE, c.status);
        CRect view, tabs, client;
        ViewOf(*frame).GetWindowRect(&view);
        frame->TabBar.GetWindowRect(&tabs);
        // GetWindowRect answers in screen coordinates. Both rectangles are moved into the frame's
        // client area so that they can be compared with GetClientRect.
        frame->ScreenToClient(&view);
        frame->ScreenToClient(&tabs);
        frame->GetClientRect(&client);
        EXPECT_EQ(view.bottom, tabs.top) << "the view reaches the tab bar";
        if (!c.status) {
            EXPECT_EQ(tabs.bottom, client.bottom) << "the tab bar takes the status bar's place";
        }
        if (!c.instruments) {
            EXPECT_EQ(view.top, client.top);
        }
        // The frame is gone after this and the pump, so the next case opens a new one that reads
        // the section again.
        frame->CloseFrame();
        qel::gui::PumpPending();
    }
}

TEST_F(MonitorSettings, ShowTitleZeroWithoutControlBarsRemovesTheCaption)
{
    Write(_T("SingleMonitor-0"), _T("ShowTitle"), _T("0"));
    Write(_T("SingleMonitor-0"), _T("ShowMenu"), _T("0"));
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // WS_CAPTION is made of two style bits, and a result of zero means that both are cleared.
    EXPECT_EQ(frame->GetStyle() & WS_CAPTION, 0u);
    EXPECT_EQ(frame->GetMenu(), nullptr);
}

TEST_F(MonitorSettings, ValuesThatDoNotReadLeaveTheDefaults)
{
    // The cases below keep pointers into these two strings, so they must stay alive and unchanged
    // until the loop ends. The first holds 200 ids running from 1 to 49 and starting over; the
    // second repeats "10 " 200 times to reach 600 characters.
    CString many, longList;
    for (int i = 0; i < 200; ++i)
        many.AppendFormat(_T("%d "), 1 + i % 49);
    while (longList.GetLength() < 600)
        longList += _T("10 ");
    // One bad word rejects a whole list: "1 2 x" gives the eleven defaults, not the two ids that
    // read. A list that is merely too long is cut instead. An empty colour also differs from an
    // unreadable one, since it gives black and not the default.
    const struct {
        const char* what;
        LPCTSTR key, value;
        std::function<void(CSingleMonitorView&)> check;
    } cases[] = {
        {"a list with a word", _T("AllOrderCols"), _T("1 2 x"),
         [](auto& v) { EXPECT_EQ(Ids(v.Columns[0]).size(), 11u); }},
        {"200 ids keep 149", _T("AllOrderCols"), many.GetString(),
         [](auto& v) { EXPECT_EQ(Ids(v.Columns[0]).size(), 149u); }},
        {"600 characters keep 149", _T("TradeCols"), longList.GetString(),
         [](auto& v) { EXPECT_EQ(Ids(v.Columns[2]).size(), 149u); }},
        {"a theme that is no number", _T("SkinTheme"), _T("dark"), [](auto& v) { EXPECT_EQ(v.Settings.SkinTheme, 100); }},
        {"a colour that is no number", _T("CxlColor"), _T("orange"),
         [](auto& v) { EXPECT_EQ(v.Settings.CxlColor, RGB(255, 128, 0)); }},
        {"an empty colour is black", _T("PartialColor"), _T(""),
         [](auto& v) { EXPECT_EQ(v.Settings.PartialColor, RGB(0, 0, 0)); }},
        {"a flag that is no number", _T("ActionPopup"), _T("yes"), [](auto& v) { EXPECT_TRUE(v.Settings.ActionPopup); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's key, so that each window sees one odd value and defaults for
        // the rest.
        WritePrivateProfileString(_T("SingleMonitor-0"), nullptr, nullptr, H.Global->LastStateIni);
        Write(_T("SingleMonitor-0"), c.key, c.value);
        CSingleMonitorFrame* frame = Open();
        ASSERT_NE(frame, nullptr);
        c.check(ViewOf(*frame));
        frame->CloseFrame();
        qel::gui::PumpPending();
    }
}

TEST_F(MonitorSettings, BuildColumnsFollowsIdsWidthsAndRights)
{
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    // Replaces the first tab's whole list with pairs of id and width, then rebuilds the visible
    // columns. The reset matters because a shorter list would otherwise keep the tail of the one
    // before.
    const auto set = [&](std::vector<std::pair<int, int>> columns) {
        for (CQelColumn& column : view.Columns[0])
            column.Reset();
        for (std::size_t i = 0; i < columns.size(); ++i)
            view.Columns[0][i + 1].Set(columns[i].first, columns[i].second);
        view.BuildColumns();
    };
    // Looks the column up by id, because a hidden column shifts the index of those after it.
    const auto width = [&](int id) { return view.List().GetColumnWidth(view.GetColumnIndex(id)); };

    set({{1, -1}, {22, 50}, {8, 60}});
    EXPECT_EQ(Headings(view), std::vector<std::string>({"", "Time", "Sym", ""})) << "Exe Bkr needs rights bit 24";
    // Id 8 sits in slot 3 of the list but at visible index 2, because id 22 before it was left
    // out.
    EXPECT_EQ(view.GetColumnId(2), 8);
    COrderUpdateItem order;
    order.Sym = "IBM";
    CTmOrderRow row;
    row.Record = &order;
    EXPECT_EQ(view.GetOrderCellText(&row, view.GetColumnIndex(8)), CString(_T("IBM")));

    set({{1, 0}, {6, -1}, {8, 2000}, {9, 1999}, {18, 1}});
    // Widths from 1 to 1999 are kept. The 0, -1 and 2000 given for ids 1, 6 and 8 fall outside and
    // become 70.
    EXPECT_EQ(width(1), 70);
    EXPECT_EQ(width(6), 70);
    EXPECT_EQ(width(8), 70);
    EXPECT_EQ(width(9), 1999);
    EXPECT_EQ(width(18), 1);

    set({{50, 40}, {1, 40}});
    EXPECT_EQ(Headings(view), std::vector<std::string>({"", "Time", ""})) << "an execution id shows nowhere";
    EXPECT_EQ(view.GetColumnIndex(50), -1);
    EXPECT_EQ(view.Columns[0][1].Id, 50) << "and stays in the list";

    set({});
    EXPECT_EQ(view.Header.GetItemCount(), 2) << "the expand and filler columns only";

    // BuildColumns works from the list of the current tab, so the tab is switched before list 2 is
    // changed.
    view.ShowTab(2);
    for (CQelColumn& column : view.Columns[2])
        column.Reset();
    view.Columns[2][1].Set(114, 50);
    view.BuildColumns();
    EXPECT_EQ(view.GetColumnIndex(114), -1) << "Liq Fee needs flags bit 17";
    // 0x20000 is 1 shifted left by 17. The column list stays the same, so only this bit and the
    // rebuild bring the column up.
    H.Global->StationCfg.Features2 |= 0x20000;
    view.BuildColumns();
    EXPECT_GE(view.GetColumnIndex(114), 0);
}

} // namespace
