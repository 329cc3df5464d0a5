// The Settings command's sheet: the Columns page's boxes and what leaving it
// does to the tab lists, the General page's defaults, checks, theme and
// startup tab, OK and Cancel on the window's section; the attribute
// legends. Pictures: monitor-settings-general.png,
// monitor-settings-columns.png, monitor-order-legend.png,
// monitor-trade-legend.png.
#include "MonitorFixture.h"
#include "../SheetTesting.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/trading/monitor/TmAttribLegendDlg.h"
#include "FrontEnd/Manager/trading/monitor/TmColumns.h"
#include "FrontEnd/Manager/trading/monitor/TmSettingsIds.h"
#include "FrontEnd/Manager/trading/monitor/TmSettingsPages.h"
#include "FrontEnd/Manager/trading/monitor/TradeMonitorIds.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/Skin.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <cwchar>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

using namespace monitor_test;

// Starts at slot 1 because slot 0 belongs to the expand column, and skips slots with id -1, which
// are empty. What is left is the tab's columns in the order they are shown.
std::vector<int> Ids(const std::vector<CQelColumn>& columns)
{
    std::vector<int> ids;
    for (std::size_t i = 1; i < columns.size(); ++i)
        if (columns[i].Id != -1)
            ids.push_back(columns[i].Id);
    return ids;
}

// Builds a full-size list as the view holds it: the pairs of id and width fill the slots from 1
// on, slot 0 and the slots behind the last pair stay as constructed. There must be fewer pairs
// than slots.
std::vector<CQelColumn> ListOf(std::initializer_list<std::pair<int, int>> columns)
{
    std::vector<CQelColumn> list(CSingleMonitorView::ColumnSlots);
    std::size_t slot = 1;
    for (const auto& [id, width] : columns)
        list[slot++].Set(id, width);
    return list;
}

std::string Picture(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

// Clicks the button only when its state is not yet the wanted one, since a click toggles. It goes
// through BM_CLICK so that the page's own click handler runs as well and enables or disables what
// depends on the check; setting the state directly would skip that.
void Check(CWnd& page, int id, bool on)
{
    if ((page.IsDlgButtonChecked(id) == BST_CHECKED) != on)
        ::SendMessage(::GetDlgItem(page.m_hWnd, id), BM_CLICK, 0, 0);
}

// Sends the message a button sends to its parent when it is clicked. The handler has finished when
// this returns, so the result can be checked on the next line.
void Press(CWnd& window, int id)
{
    window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(window.m_hWnd, id)));
}

// Records what an update handler decides.
class RecordingCmdUI : public CCmdUI {
public:
    // The changed flag has to be set as in the base class. DoUpdate looks at it to see whether a
    // handler has decided, and if it finds none it sets the state by itself.
    void Enable(BOOL on) override
    {
        Enabled = on != FALSE;
        m_bEnableChanged = TRUE;
    }
    bool Enabled = true;
};

// Drives the sheet without a modal loop. RunSheet installs a hook that the Settings command calls
// with the finished sheet; inside it the test's own function edits the pages, and the hook's
// result then tells the command whether to take the settings.
class MonitorSettingsSheet : public MonitorWindow {
protected:
    // Runs the Settings command with the sheet open modeless: both pages
    // shown once (the Columns page first unless `generalOnly`), `edit` on
    // the open sheet, then OK (when `ok`) or Cancel.
    void RunSheet(CSingleMonitorView& view, const std::function<void(CPropertySheet&)>& edit, bool ok = true,
                  bool generalOnly = false)
    {
        // The hook refers to local variables of this function, so it must be removed again before
        // returning. The command runs it to the end inside OnMonitorSettings, which is why results
        // can be checked right after RunSheet.
        H.Global->ModalSheetHook = [&](CPropertySheet* sheet) -> INT_PTR {
            EXPECT_TRUE(sheet->Create(H.Frame.get()));
            sheet->ShowWindow(SW_SHOW);
            // Going to the Columns page and away again matters: a page takes its controls back
            // when it is left, so with `generalOnly` the column lists are not touched at all.
            if (!generalOnly)
                sheet->SetActivePage(1);
            sheet->SetActivePage(0);
            qel::gui::PumpPending();
            // Read while the sheet still exists, for tests that look at the caption after RunSheet
            // has returned.
            Title = [&] {
                CString text;
                sheet->GetWindowText(text);
                return text;
            }();
            if (edit)
                edit(*sheet);
            if (!ok)
                return IDCANCEL;
            sheet->PressButton(PSBTN_OK);
            return IDOK;
        };
        view.OnMonitorSettings();
        H.Global->ModalSheetHook = nullptr;
    }
    // The pages are found by their place in the sheet, General at 0 and Columns at 1. Changing
    // their order makes the cast give null.
    static CTmGeneralPage& General(CPropertySheet& sheet) { return *dynamic_cast<CTmGeneralPage*>(sheet.GetPage(0)); }
    static CTmColumnPage& Columns(CPropertySheet& sheet) { return *dynamic_cast<CTmColumnPage*>(sheet.GetPage(1)); }
    // Leaves the active page for the other; the message shown when it stays.
    static CString Leave(CPropertySheet& sheet) { return LeaveActivePage(sheet, L"General Settings"); }
    // The raw text of the state file, for comparing it before and after a command. Any key written
    // shows, including one that a test would not think of reading. The first two characters of the
    // stored path are dropped before it is joined to the working folder.
    std::string FileText() const
    {
        std::ifstream in(qel::ToNativePath(qel::GetWorkingFolder()) + "/"
                         + qel::ToNativePath(H.Global->LastStateIni).substr(2));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    CString Title;
};

// ------------------------------------------------------------ the columns

TEST(TmColumnChoices, AListOfThreeIsMarkedFirstThenTheCatalogueOffersTheRest)
{
    // Sym is given the width -1 to show that a listed column keeps its width as it is, while the
    // columns offered after it come with 70.
    const auto choices = TmColumnChoices(ListOf({{28, 30}, {1, 80}, {8, -1}}), true, 0, 0);
    ASSERT_GT(choices.size(), 6u);
    const struct {
        const char* heading;
        int id, width;
        bool marked;
    } first[] = {
        {"Cxl", 28, 30, true},  {"Time", 1, 80, true}, {"Sym", 8, -1, true},
        {"Side", 5, 70, false}, {"Qty", 6, 70, false}, {"Lvs Qty", 7, 70, false},
    };
    for (std::size_t i = 0; i < std::size(first); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(CStringA(choices[i].Heading).GetString()), first[i].heading);
        EXPECT_EQ(choices[i].Column.Id, first[i].id);
        EXPECT_EQ(choices[i].Column.Width, first[i].width);
        EXPECT_EQ(choices[i].Marked, first[i].marked);
    }
    // Each heading once; the unmarked ones follow the catalogue.
    std::vector<CString> headings;
    for (const TmColumnChoice& choice : choices) {
        EXPECT_EQ(std::count(headings.begin(), headings.end(), choice.Heading), 0) << CStringA(choice.Heading).GetString();
        headings.push_back(choice.Heading);
    }
    std::vector<int> offered;
    for (const TmColumnChoice& choice : choices)
        if (!choice.Marked)
            offered.push_back(choice.Column.Id);
    std::vector<int> expected;
    // Works out the expected rest by hand: catalogue order, without the columns the station may
    // not see, the three already marked and any whose heading was met before. Where two columns
    // share a heading, the first in the catalogue is the one offered.
    for (int id : TmOrderColumnCatalogue()) {
        const TmColumnDef* column = FindTmColumn(id);
        ASSERT_NE(column, nullptr) << id;
        const CString heading = TmColumnHeading(*column);
        if (IsTmColumnAllowed(*column, 0, 0) && heading != _T("Cxl") && heading != _T("Time") && heading != _T("Sym")
            && std::find_if(expected.begin(), expected.end(),
                            [&](int e) { return TmColumnHeading(*FindTmColumn(e)) == heading; })
                   == expected.end())
            expected.push_back(id);
    }
    EXPECT_EQ(offered, expected);
}

TEST(TmColumnChoices, TheStationsWordsGateColumnsAndOtherKindsAreSkipped)
{
    // Each case puts a single column into the list and asks whether it comes back marked. The
    // cases with a flags word of the other kind show that each bit opens its own column: the bit
    // for Liq Fee does not let Liq Flag through.
    const struct {
        const char* name;
        bool orders;
        unsigned rights, flags;
        int id;
        bool shown;
    } cases[] = {
        {"Exe Bkr without rights bit 24", true, 0, 0, 22, false},
        {"Exe Bkr with rights bit 24", true, BackOfficeRight, 0, 22, true},
        {"BO Group with rights bit 24", true, BackOfficeRight, 0, 225, true},
        {"Liq Flag without flags bit 16", false, 0, LiqFeeRight, 113, false},
        {"Liq Flag with flags bit 16", false, 0, LiqFlagRight, 113, true},
        {"Liq Fee with flags bit 17", false, 0, LiqFeeRight, 114, true},
        {"an execution column in an order box", true, BackOfficeRight, 0, 50, false},
        {"an order column in an execution box", false, BackOfficeRight, 0, 1, false},
        {"an id that is no column", true, BackOfficeRight, 0, 199, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto choices = TmColumnChoices(ListOf({{c.id, 55}}), c.orders, c.rights, c.flags);
        // The emptiness test comes first because front() on an empty vector is undefined. Any
        // marked columns lead the list, so a kept column is the first choice.
        const bool marked = !choices.empty() && choices.front().Marked && choices.front().Column.Id == c.id;
        EXPECT_EQ(marked, c.shown);
        const bool anywhere = std::any_of(choices.begin(), choices.end(),
                                          [&](const TmColumnChoice& choice) { return choice.Column.Id == c.id; });
        // Applies to real columns of the box's own kind that the station's words hide. Ids 50, 1
        // and 199 are left out here: they are of the other kind or no column at all.
        if (!c.shown && FindTmColumn(c.id) != nullptr && (c.orders ? IsOrderColumnId(c.id) : IsTradeColumnId(c.id))) {
            EXPECT_FALSE(anywhere) << "a gated column is not offered either";
        }
    }
}

TEST(TmColumnChoices, TakingBackKeepsTheMarkedInBoxOrderAndEmptiesTheRest)
{
    std::vector<TmColumnChoice> choices = TmColumnChoices(ListOf({{28, 30}, {1, 80}, {8, 90}}), true, 0, 0);
    // Starting from Cxl, Time, Sym, Side, Qty, taking the mark off entry 1 and setting it on entry
    // 4 leaves Cxl, Sym, Qty, which are the ids 28, 8, 6 expected below.
    choices[1].Marked = false; // Time off
    choices[4].Marked = true;  // Qty on
    // Filled with five other columns so that leftovers would show: three choices are taken, and
    // slots 4 and 5 must be emptied and not keep ids 53 and 54.
    std::vector<CQelColumn> list = ListOf({{50, 1}, {51, 2}, {52, 3}, {53, 4}, {54, 5}});
    list[0].Set(-1, 14);
    TmTakeColumnChoices(choices, list);
    EXPECT_EQ(Ids(list), std::vector<int>({28, 8, 6}));
    // Slot 3 holds Qty, which was not in the old list, so it gets the width that the choice
    // carried.
    EXPECT_EQ(list[3].Width, 70);
    EXPECT_EQ(list[0].Width, 14) << "the expand column's slot is left alone";
    EXPECT_EQ(list[4].Id, -1);
    EXPECT_EQ(list[4].Width, -1);
}

TEST(TmColumnChoices, TheCataloguesHoldEveryColumnOfTheirKindOnce)
{
    for (const auto* catalogue : {&TmOrderColumnCatalogue(), &TmTradeColumnCatalogue()}) {
        const bool orders = catalogue == &TmOrderColumnCatalogue();
        // A sorted copy, since both the search for neighbouring duplicates and the binary search
        // need sorted input. The catalogue's own order is the order in the box and must stay.
        std::vector<int> sorted = *catalogue;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
        for (int id = 0; id < 242; ++id) {
            const bool kind = orders ? IsOrderColumnId(id) : IsTradeColumnId(id);
            // The kind test alone is not enough, as it can accept a number for which no column is
            // defined. Such ids are not expected in a catalogue.
            if (kind && FindTmColumn(id) != nullptr) {
                EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), id)) << id;
            }
        }
        EXPECT_LT(catalogue->size(), 149u);
    }
}

TEST_F(MonitorSettingsSheet, TheColumnBoxesShowTheTabListsAndSelectAndClearActOnOneBox)
{
    // Written to the template section before the window opens, so the window starts with these
    // three columns on its first tab.
    Write(_T("SingleMonitor-0"), _T("AllOrderCols"), _T("28 1 8"));
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    RunSheet(view, [&](CPropertySheet& sheet) {
        sheet.SetActivePage(1);
        CTmColumnPage& page = Columns(sheet);
        // The boxes are numbered like the tabs: 0 all orders, 1 open orders, 2 executions, 3 prior
        // date executions. What is done to box 0 ends up in view.Columns[0], and so on.
        CQelCheckListBox& all = page.Box(0);
        ASSERT_GT(all.GetCount(), 6);
        const char* texts[] = {"Cxl", "Time", "Sym", "Side", "Qty", "Lvs Qty"};
        for (int i = 0; i < 6; ++i) {
            CString text;
            all.GetText(i, text);
            EXPECT_EQ(std::string(CStringA(text).GetString()), texts[i]);
            EXPECT_EQ(all.GetCheck(i), i < 3 ? 1 : 0) << i;
        }
        Press(page, IDC_TMC_TRADE_CLEAR);
        // Clear takes the marks off and keeps the entries, so the box still offers each column
        // afterwards. The neighbouring box is checked next to show that the button reaches its own
        // box alone.
        for (int i = 0; i < page.Box(2).GetCount(); ++i)
            EXPECT_EQ(page.Box(2).GetCheck(i), 0);
        EXPECT_EQ(page.Box(3).GetCheck(0), 1) << "the other boxes keep theirs";
        Press(page, IDC_TMC_OPEN_SELECT);
        for (int i = 0; i < page.Box(1).GetCount(); ++i)
            EXPECT_EQ(page.Box(1).GetCheck(i), 1);
        Press(page, IDC_TMC_OPEN_CLEAR);
        // "Side" marked: appended after the shown columns at width 70.
        all.SetCheck(3, 1);
    });
    EXPECT_EQ(Ids(view.Columns[0]), std::vector<int>({28, 1, 8, 5}));
    EXPECT_EQ(view.Columns[0][4].Width, 70);
    EXPECT_TRUE(Ids(view.Columns[1]).empty());
    EXPECT_TRUE(Ids(view.Columns[2]).empty()) << "Clear on Executions, then OK: no columns";
    EXPECT_EQ(Read(frame->SectionName, _T("TradeCols")), CString(_T("")));
    EXPECT_EQ(Ids(view.Columns[3]), std::vector<int>({74, 50, 51, 52, 53, 54, 55, 56}));
    // The first empty heading is the expand column and the last one the filler, so the shown
    // columns stand between them.
    EXPECT_EQ(Headings(view), std::vector<std::string>({"", "Cxl", "Time", "Sym", "Side", ""}));
}

TEST_F(MonitorSettingsSheet, AGatedColumnLeavesTheListOnceThePageIsLeft)
{
    Write(_T("SingleMonitor-0"), _T("AllOrderCols"), _T("28 22 1"));
    Write(_T("SingleMonitor-0"), _T("AllOrderWidths"), _T("30 60 80"));
    H.Global->StationCfg.Features = 0;
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    // Kept while the page is not visited (OK from the General page only).
    RunSheet(view, nullptr, true, true);
    // Column 22 is not dropped, but it comes after the columns the station may see: "28 22 1" has
    // become 28, 1, 22. Pressing OK on the General page alone must not lose it.
    EXPECT_EQ(Ids(view.Columns[0]), std::vector<int>({28, 1, 22}));
    RunSheet(view, nullptr);
    EXPECT_EQ(Ids(view.Columns[0]), std::vector<int>({28, 1}));
    EXPECT_EQ(Read(frame->SectionName, _T("AllOrderCols")), CString(_T("28 1")));
    // A width must go together with its column. The widths were 30, 60, 80 for 28, 22, 1, so
    // dropping 22 leaves 30 and 80; "30 60" would mean the two lists had slipped apart.
    EXPECT_EQ(Read(frame->SectionName, _T("AllOrderWidths")), CString(_T("30 80")));

    // With the right the column stays where it was.
    Write(frame->SectionName, _T("AllOrderCols"), _T("28 22 1"));
    H.Global->StationCfg.Features = BackOfficeRight;
    CSingleMonitorFrame* second = Open();
    ASSERT_NE(second, nullptr);
    RunSheet(ViewOf(*second), nullptr);
    EXPECT_EQ(Ids(ViewOf(*second).Columns[0]), std::vector<int>({28, 22, 1}));
}

TEST_F(MonitorSettingsSheet, OkWithoutChangesKeepsEveryListAndRewritesTheSectionAndTheTemplate)
{
    // Each width occurs once in the whole table, so a width that ended up at another column or
    // another tab would be noticed.
    const struct {
        LPCTSTR key, value;
    } keys[] = {
        {_T("AllOrderCols"), _T("1 8 6 5")},      {_T("AllOrderWidths"), _T("40 50 60 65")},
        {_T("OpenOrderCols"), _T("8 1")},         {_T("OpenOrderWidths"), _T("41 51")},
        {_T("TradeCols"), _T("51 50 56")},        {_T("TradeWidths"), _T("42 52 62")},
        {_T("PriorCols"), _T("74 51")},           {_T("PriorWidths"), _T("43 53")},
        {_T("PdOrderCols"), _T("21 1")},          {_T("PdOrderWidths"), _T("44 54")},
        {_T("StartupTab"), _T("2")},
    };
    Section = _T("SingleMonitor-1");
    for (const auto& k : keys)
        Write(Section, k.key, k.value);
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    ASSERT_EQ(view.CurrentTab, 2) << "the sheet opens while Executions is current";
    const auto before = view.Columns;
    // Without a key the call deletes the whole section. The template values read later must
    // therefore have been written by OK.
    WritePrivateProfileString(_T("SingleMonitor-0"), nullptr, nullptr, H.Global->LastStateIni);
    RunSheet(view, nullptr);
    // Compares all slots of each tab, empty ones and the expand column included, which is stricter
    // than comparing ids.
    for (int tab = 0; tab < CSingleMonitorView::TabCount; ++tab)
        EXPECT_EQ(view.Columns[tab], before[tab]) << tab;
    for (const auto& k : keys) {
        SCOPED_TRACE(CStringA(k.key).GetString());
        EXPECT_EQ(Read(_T("SingleMonitor-1"), k.key), CString(k.value));
        EXPECT_EQ(Read(_T("SingleMonitor-0"), k.key), CString(k.value)) << "window 1 writes the template";
    }
    EXPECT_EQ(Title, CString(_T("Trading Monitor Settings")));
    EXPECT_EQ(Headings(view), std::vector<std::string>({"", "Sym", "Time", "Dest", ""}));
}

TEST_F(MonitorSettingsSheet, CancelChangesNothingAndAnotherWindowWritesNoTemplate)
{
    Section = _T("SingleMonitor-2");
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    // Puts the section on disk as the window itself writes it. Without this first save, the
    // comparison after Cancel would be made with a file in which the window's keys may not be
    // there yet.
    view.SaveMonitorSettings(false);
    const std::string before = FileText();
    // Both pages are changed, and the Columns page is the active one when the sheet is cancelled,
    // so edits that were already taken from the General page must be dropped too.
    RunSheet(view, [&](CPropertySheet& sheet) {
        Check(General(sheet), IDC_TMG_ABBREV_SIDE, true);
        sheet.SetActivePage(1);
        Press(Columns(sheet), IDC_TMC_ALL_CLEAR);
    }, false);
    EXPECT_EQ(FileText(), before);
    EXPECT_FALSE(view.Settings.AbbrevSide);
    EXPECT_EQ(Ids(view.Columns[0]).size(), 11u);

    RunSheet(view, [&](CPropertySheet& sheet) { Check(General(sheet), IDC_TMG_ABBREV_SIDE, true); });
    EXPECT_TRUE(view.Settings.AbbrevSide);
    EXPECT_EQ(Read(_T("SingleMonitor-2"), _T("AbbrevSide")), CString(_T("1")));
    // Window 2 writes its own section and leaves the template alone, in contrast to window 1 in
    // the test before.
    EXPECT_EQ(Read(_T("SingleMonitor-0"), _T("AbbrevSide")), CString(_T("<none>")));
}

// --------------------------------------------------------------- general

TEST_F(MonitorSettingsSheet, RestoreDefaultsClearsTheChecksButTheActionBarAndChoosesDark)
{
    Section = _T("SingleMonitor-3");
    // Set to "1" so that each of the twelve is known to change. ActionPopup is set the other way
    // below, because it is the one check the defaults turn on.
    const LPCTSTR on[] = {_T("SkinGridLines"), _T("AbbrevSide"),  _T("AlwaysHilite"), _T("ColorBySide"),
                          _T("ColorPartial"),  _T("OrangeCxl"),   _T("SaveSort"),     _T("LiveSort"),
                          _T("RestoreFilter"), _T("SameExpFile"), _T("TradePopup"),   _T("TradeBeep")};
    for (LPCTSTR key : on)
        Write(Section, key, _T("1"));
    Write(Section, _T("ActionPopup"), _T("0"));
    Write(Section, _T("SkinTheme"), _T("7"));
    Write(Section, _T("StartupTab"), _T("1"));
    Write(Section, _T("PartialColor"), _T("1 2 3"));
    Write(Section, _T("TradeWav"), _T("/tmp/full.wav"));
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    RunSheet(view, [&](CPropertySheet& sheet) {
        CTmGeneralPage& page = General(sheet);
        // Theme 7 is the Snow button. After Defaults the Dark button is marked instead, which is
        // stored as 100.
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_TMG_SNOW), BST_CHECKED);
        EXPECT_EQ(static_cast<CComboBox*>(page.GetDlgItem(IDC_TMG_STARTUP_TAB))->GetCurSel(), 1);
        EXPECT_TRUE(page.GetDlgItem(IDC_TMG_PARTIAL_COLOR)->IsWindowEnabled());
        CString name;
        page.GetDlgItemText(IDC_TMG_FULL_NAME, name);
        // The page shows the file's name without its folder, while the setting keeps the full
        // path.
        EXPECT_EQ(name, CString(_T("full.wav")));
        Press(page, IDC_TMG_DEFAULTS);
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_TMG_DARK), BST_CHECKED);
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_TMG_SNOW), BST_UNCHECKED);
        // The colour and file buttons are enabled by their checks. Clearing the checks from the
        // Defaults button has to disable them just as a user's click would.
        EXPECT_FALSE(page.GetDlgItem(IDC_TMG_PARTIAL_COLOR)->IsWindowEnabled());
        EXPECT_FALSE(page.GetDlgItem(IDC_TMG_FULL_FILE)->IsWindowEnabled());
        page.GetDlgItemText(IDC_TMG_FULL_NAME, name);
        EXPECT_TRUE(name.IsEmpty());
    });
    const TmSettings& o = view.Settings;
    EXPECT_FALSE(o.SkinGridLines) << "cleared, although a new window starts with grid lines";
    for (bool flag : {o.AbbrevSide, o.AlwaysHilite, o.ColorBySide, o.ColorPartial, o.OrangeCxl, o.SaveSort,
                      o.LiveSort, o.RestoreFilter, o.SameExpFile, o.TradePopup, o.TradeBeep, o.TradeSound})
        EXPECT_FALSE(flag);
    EXPECT_TRUE(o.ActionPopup);
    EXPECT_EQ(o.SkinTheme, 100);
    EXPECT_EQ(o.StartupTab, 0);
    // The section held "1 2 3", so this shows that the defaults also bring the colours back,
    // though their buttons are disabled at that moment.
    EXPECT_EQ(o.PartialColor, RGB(255, 255, 128));
    EXPECT_EQ(o.CxlColor, RGB(255, 128, 0));
    EXPECT_TRUE(o.TradeWav.IsEmpty());
    // The cleared checks are written as "0". A missing key would let the window's own starting
    // value return, and that is on for the grid lines.
    for (LPCTSTR key : on)
        EXPECT_EQ(Read(Section, key), CString(_T("0"))) << CStringA(key).GetString();
    EXPECT_EQ(Read(Section, _T("ActionPopup")), CString(_T("1")));
    EXPECT_EQ(Read(Section, _T("SkinTheme")), CString(_T("100")));
}

TEST_F(MonitorSettingsSheet, PlaySoundWithoutBothFilesKeepsThePageAndFocusesTheMissingOne)
{
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    // With neither file chosen the focus goes to the full execution's button, so that one is
    // checked first. The message is the same for all failing cases.
    const struct {
        const char* name;
        LPCTSTR full, part;
        bool stays;
        UINT focus;
    } cases[] = {
        {"only the partial file", _T(""), _T("/tmp/p.wav"), true, IDC_TMG_FULL_FILE},
        {"only the full file", _T("/tmp/f.wav"), _T(""), true, IDC_TMG_PART_FILE},
        {"neither file", _T(""), _T(""), true, IDC_TMG_FULL_FILE},
        {"both files", _T("/tmp/f.wav"), _T("/tmp/p.wav"), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set on the view directly, before the sheet is built, so that the page opens with this
        // case's files. The sheet is cancelled each time, so the sound check made in one case is
        // not taken into the next.
        view.Settings.TradeWav = c.full;
        view.Settings.PartialTradeWav = c.part;
        RunSheet(view, [&](CPropertySheet& sheet) {
            CTmGeneralPage& page = General(sheet);
            Check(page, IDC_TMG_TRADE_SOUND, true);
            EXPECT_TRUE(page.GetDlgItem(IDC_TMG_FULL_FILE)->IsWindowEnabled());
            EXPECT_TRUE(page.GetDlgItem(IDC_TMG_PART_FILE)->IsWindowEnabled());
            // Gives the text of the message that kept the page, or an empty text when the page
            // could be left.
            const CString text = Leave(sheet);
            if (c.stays) {
                EXPECT_EQ(std::wstring(text.GetString()), L"Please select a sound file for new executions.");
                EXPECT_EQ(sheet.GetActiveIndex(), 0);
                CWnd* focus = CWnd::GetFocus();
                ASSERT_NE(focus, nullptr);
                EXPECT_EQ(static_cast<UINT>(focus->GetDlgCtrlID()), c.focus);
            } else {
                EXPECT_TRUE(text.IsEmpty());
            }
        }, false);
    }
}

TEST_F(MonitorSettingsSheet, EachThemeButtonGivesItsNumberAndAnUnknownThemeShowsAndWritesDark)
{
    Section = _T("SingleMonitor-4");
    // No theme button has the number 3. The page then marks Dark, and OK writes 100 although
    // nothing was touched.
    Write(Section, _T("SkinTheme"), _T("3"));
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    RunSheet(view, [&](CPropertySheet& sheet) {
        EXPECT_EQ(General(sheet).IsDlgButtonChecked(IDC_TMG_DARK), BST_CHECKED);
    });
    EXPECT_EQ(Read(Section, _T("SkinTheme")), CString(_T("100")));

    // Runs the sheet once per button, so each theme is chosen while another one is stored, and the
    // number comes from the button's own entry in the table.
    for (const TmThemeButton& button : TmThemeButtons()) {
        SCOPED_TRACE(button.Theme);
        RunSheet(view, [&](CPropertySheet& sheet) {
            CTmGeneralPage& page = General(sheet);
            ::SendMessage(::GetDlgItem(page.m_hWnd, static_cast<int>(button.Radio)), BM_CLICK, 0, 0);
        });
        EXPECT_EQ(view.Settings.SkinTheme, button.Theme);
        // The samples show the theme's background and alternate rows, and
        // the list takes the theme after OK.
        const TmTheme theme = TmThemeColours(button.Theme);
        // The view's row colours are compared with the theme's, so the number has not just been
        // stored but also applied to the open window.
        EXPECT_EQ(view.EvenBack, theme.Even);
        EXPECT_EQ(view.OddBack, theme.Odd);
    }
}

TEST_F(MonitorSettingsSheet, TheStartupTabIsReadByItsPlaceInTheListInAnyLanguage)
{
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    // Choosing a language replaces the program's resource module. The old one is put back at the
    // end, or the tests that follow would read Portuguese texts.
    const HINSTANCE english = AfxGetResourceHandle();
    for (bool translated : {false, true}) {
        SCOPED_TRACE(translated ? "Portuguese" : "English");
        DWORD error = 0;
        ASSERT_TRUE(SelectResourceModule(translated ? 1 : 0, error));
        for (int tab = 0; tab < CSingleMonitorView::TabCount; ++tab) {
            RunSheet(view, [&](CPropertySheet& sheet) {
                auto* combo = static_cast<CComboBox*>(General(sheet).GetDlgItem(IDC_TMG_STARTUP_TAB));
                // An ASSERT inside the lambda leaves the lambda and not the test. The sheet would
                // still be closed with OK, and the check of the stored tab would then be made
                // without a selection having been set.
                ASSERT_EQ(combo->GetCount(), 5);
                CString text;
                combo->GetLBText(4, text);
                // The fifth entry reads the same in both languages, while the third changes with
                // the module. Looking the tab up by its text would therefore depend on the
                // language; its index does not.
                EXPECT_EQ(text, CString(_T("Prior Date Orders"))) << "no string of its own";
                combo->GetLBText(2, text);
                EXPECT_EQ(text, CString(translated ? _T("Execucoes") : _T("Executions")));
                combo->SetCurSel(tab);
            });
            EXPECT_EQ(view.Settings.StartupTab, tab);
        }
    }
    AfxSetResourceHandle(english);
}

TEST_F(MonitorSettingsSheet, TheExecutionsBuybackHeadingIsItsStringAndTheOrdersIsFixed)
{
    const HINSTANCE english = AfxGetResourceHandle();
    for (bool translated : {false, true}) {
        SCOPED_TRACE(translated ? "Portuguese" : "English");
        DWORD error = 0;
        ASSERT_TRUE(SelectResourceModule(translated ? 1 : 0, error));
        // Headings are looked up when asked for, so the same column gives another text after the
        // module is changed. Id 115 is the executions' column and follows the language, id 240 is
        // the orders' one and does not.
        EXPECT_EQ(TmColumnHeading(*FindTmColumn(115)), CString(translated ? _T("Recompra") : _T("Buyback")));
        EXPECT_EQ(TmColumnHeading(*FindTmColumn(240)), CString(_T("Buyback")));
    }
    AfxSetResourceHandle(english);
}

TEST_F(MonitorSettingsSheet, TheColourButtonsFollowTheirChecksAndTheirColoursAreTakenBack)
{
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    RunSheet(view, [&](CPropertySheet& sheet) {
        CTmGeneralPage& page = General(sheet);
        EXPECT_FALSE(page.GetDlgItem(IDC_TMG_PARTIAL_COLOR)->IsWindowEnabled());
        EXPECT_FALSE(page.GetDlgItem(IDC_TMG_CXL_COLOR)->IsWindowEnabled());
        Check(page, IDC_TMG_COLOR_PARTIAL, true);
        Check(page, IDC_TMG_ORANGE_CXL, true);
        EXPECT_TRUE(page.GetDlgItem(IDC_TMG_PARTIAL_COLOR)->IsWindowEnabled());
        EXPECT_TRUE(page.GetDlgItem(IDC_TMG_CXL_COLOR)->IsWindowEnabled());
        // FromHandlePermanent gives the object that the page itself attached to the control. A
        // temporary wrapper, as GetDlgItem may give for an unattached control, would be a plain
        // CWnd, and the cast to CColourButton would be wrong.
        static_cast<CColourButton*>(CWnd::FromHandlePermanent(::GetDlgItem(page.m_hWnd, IDC_TMG_CXL_COLOR)))
            ->SetColor(RGB(1, 2, 3));
    });
    EXPECT_TRUE(view.Settings.ColorPartial);
    EXPECT_TRUE(view.Settings.OrangeCxl);
    EXPECT_EQ(view.Settings.CxlColor, RGB(1, 2, 3));
    // A colour is stored as its red, green and blue parts in decimal, the same form the defaults
    // test writes as "1 2 3".
    EXPECT_EQ(Read(frame->SectionName, _T("CxlColor")), CString(_T("1 2 3")));
}

TEST_F(MonitorSettingsSheet, TheChosenSoundsAndFontAreShownAndTakenBackOnOk)
{
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    ASSERT_NE(view.ListFont.GetSafeHandle(), nullptr);
    // The page runs its file and font dialogs through these replaceable functions. They are shared
    // by the program and the replacements refer to local variables, so the saved ones are put back
    // once the sheet is closed.
    auto& files = qel::settings::PageFileDialogRunner();
    auto& fonts = qel::settings::PageFontDialogRunner();
    const auto savedFiles = files;
    const auto savedFonts = fonts;
    CString chosen;
    DWORD flags = 0;
    files = [&](CFileDialog& dialog) -> INT_PTR {
        flags = dialog.m_ofn.Flags;
        // An empty name stands for Cancel, which lets one function play both answers: the test
        // changes `chosen` between two presses.
        if (chosen.IsEmpty())
            return IDCANCEL;
        // Fills the dialog's own buffer, as the real dialog does, and stays one character below
        // its size to leave room for the closing NUL.
        std::wcsncpy(dialog.m_ofn.lpstrFile, chosen.GetString(), dialog.m_ofn.nMaxFile - 1);
        return IDOK;
    };
    bool fontOk = false;
    fonts = [&](CFontDialog& dialog) -> INT_PTR {
        if (!fontOk)
            return IDCANCEL;
        std::wcscpy(dialog.m_lf.lfFaceName, L"Courier New");
        dialog.m_lf.lfHeight = -16;
        dialog.m_lf.lfWeight = FW_BOLD;
        // Counted in tenths of a point, so 120 is the "12 pt" expected in the page's text. The
        // negative height asks for a character height of 16 units and not for a cell height.
        dialog.m_cf.iPointSize = 120;
        return IDOK;
    };
    RunSheet(view, [&](CPropertySheet& sheet) {
        CTmGeneralPage& page = General(sheet);
        CString text, before;
        page.GetDlgItemText(IDC_TMG_FONT_TEXT, before);
        Press(page, IDC_TMG_FONT);
        page.GetDlgItemText(IDC_TMG_FONT_TEXT, text);
        EXPECT_EQ(text, before) << "a cancelled font dialog changes nothing";
        fontOk = true;
        Press(page, IDC_TMG_FONT);
        page.GetDlgItemText(IDC_TMG_FONT_TEXT, text);
        EXPECT_EQ(text, CString(_T("Courier New 12 pt Bold")));

        Check(page, IDC_TMG_TRADE_SOUND, true);
        Press(page, IDC_TMG_FULL_FILE);
        // `chosen` is still empty at this point, so the first press was cancelled and must not
        // have changed the page's file.
        EXPECT_TRUE(page.m_tradeWav.IsEmpty()) << "cancelled";
        chosen = _T("/tmp/sounds/fill.wav");
        Press(page, IDC_TMG_FULL_FILE);
        EXPECT_NE(flags & OFN_FILEMUSTEXIST, 0u);
        EXPECT_NE(flags & OFN_NOCHANGEDIR, 0u);
        chosen = _T("/tmp/sounds/part.wav");
        Press(page, IDC_TMG_PART_FILE);
        page.GetDlgItemText(IDC_TMG_FULL_NAME, text);
        EXPECT_EQ(text, CString(_T("fill.wav")));
        page.GetDlgItemText(IDC_TMG_PART_NAME, text);
        EXPECT_EQ(text, CString(_T("part.wav")));
    });
    files = savedFiles;
    fonts = savedFonts;
    EXPECT_TRUE(view.Settings.TradeSound);
    EXPECT_EQ(view.Settings.TradeWav, CString(_T("/tmp/sounds/fill.wav")));
    EXPECT_EQ(view.Settings.PartialTradeWav, CString(_T("/tmp/sounds/part.wav")));
    EXPECT_EQ(CString(view.ListLogFont.lfFaceName), CString(_T("Courier New")));
    EXPECT_EQ(view.ListLogFont.lfWeight, FW_BOLD);
    // The italic font is made from the chosen list font, so it has to take the new face and keep
    // its slant. Only the list font was picked in the dialog.
    LOGFONT italic{};
    ASSERT_TRUE(view.ItalicFont.GetLogFont(&italic));
    EXPECT_EQ(CString(italic.lfFaceName), CString(_T("Courier New")));
    EXPECT_TRUE(italic.lfItalic);
    EXPECT_EQ(Read(frame->SectionName, _T("TradeWav")), CString(_T("/tmp/sounds/fill.wav")));
}

TEST_F(MonitorSettingsSheet, PicturesOfThePages)
{
    AddOrder(101);
    AddOrder(102).Side = 'S';
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    // Set on the view so that the General page's sound part is drawn enabled and with file names.
    // The sheet is cancelled, so none of this is written to the section.
    view.Settings.TradeSound = true;
    view.Settings.TradeWav = _T("/tmp/sounds/fill.wav");
    view.Settings.PartialTradeWav = _T("/tmp/sounds/partial.wav");
    RunSheet(view, [&](CPropertySheet& sheet) {
        CString font;
        General(sheet).GetDlgItemText(IDC_TMG_FONT_TEXT, font);
        EXPECT_EQ(font, General(sheet).FontText());
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.GetSafeHwnd(),
                                              qel::Utf8ToWide(Picture("monitor-settings-general.png").c_str())));
        sheet.SetActivePage(1);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.GetSafeHwnd(),
                                              qel::Utf8ToWide(Picture("monitor-settings-columns.png").c_str())));
    }, false);
}

// --------------------------------------------------------------- legends

TEST_F(MonitorSettingsSheet, TheLegendCommandsAreEnabled)
{
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    for (UINT id : {ID_TM_ORDER_LEGEND, ID_TM_TRADE_LEGEND, ID_TM_SETTINGS}) {
        RecordingCmdUI ui;
        ui.m_nID = id;
        // TRUE asks to disable a command that has no handler. A command missing from the message
        // map would thus be reported as disabled, although the recorder starts out enabled.
        ui.DoUpdate(frame, TRUE);
        EXPECT_TRUE(ui.Enabled) << id;
    }
}

TEST_F(MonitorSettingsSheet, OneLegendOfEachKindPerWindowAndTheyGoWithTheWindow)
{
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->SendMessage(WM_COMMAND, ID_TM_ORDER_LEGEND);
    CTmAttribLegendDlg* order = frame->OrderLegend;
    ASSERT_NE(order, nullptr);
    EXPECT_FALSE(order->IsTradeLegend());
    frame->SendMessage(WM_COMMAND, ID_TM_ORDER_LEGEND);
    // The second command finds the pointer still set and uses the window again. The order and the
    // trade legend have a pointer each, so one can be open beside the other.
    EXPECT_EQ(frame->OrderLegend, order) << "asked twice: the same window";
    frame->SendMessage(WM_COMMAND, ID_TM_TRADE_LEGEND);
    CTmAttribLegendDlg* trade = frame->TradeLegend;
    ASSERT_NE(trade, nullptr);
    EXPECT_NE(trade, order);
    EXPECT_TRUE(order->IsWindowVisible());
    EXPECT_TRUE(trade->IsWindowVisible());
    CString caption;
    order->GetWindowText(caption);
    EXPECT_EQ(caption, CString(_T("Order Attributes Legend")));
    trade->GetWindowText(caption);
    EXPECT_EQ(caption, CString(_T("Trade Attributes Legend")));
    EXPECT_EQ(order->List.GetItemCount(), static_cast<int>(TmOrderLegend().size()));
    EXPECT_EQ(trade->List.GetItemCount(), static_cast<int>(TmTradeLegend().size()));

    // The close box: the frame lets go, and a new one can be opened.
    trade->SendMessage(WM_CLOSE);
    // The pending messages are handled before the pointer is checked, as the closing may finish in
    // a later message. The frame must have cleared its pointer by then, or the next command would
    // use a window that is gone.
    qel::gui::PumpPending();
    EXPECT_EQ(frame->TradeLegend, nullptr);
    frame->SendMessage(WM_COMMAND, ID_TM_TRADE_LEGEND);
    ASSERT_NE(frame->TradeLegend, nullptr);
    // The window handles are copied while the frame lives. After it is destroyed the pointers to
    // the dialogs cannot be used, but IsWindow can still be asked about a handle.
    const HWND orderWindow = frame->OrderLegend->GetSafeHwnd();
    const HWND tradeWindow = frame->TradeLegend->GetSafeHwnd();

    frame->DestroyWindow();
    qel::gui::PumpPending();
    EXPECT_FALSE(::IsWindow(orderWindow)) << "closed with the monitor window";
    EXPECT_FALSE(::IsWindow(tradeWindow));
}

TEST_F(MonitorSettingsSheet, TheLegendsListEveryLetterOnceAndTheKeyColumnKeepsItsWidth)
{
    for (const auto* legend : {&TmOrderLegend(), &TmTradeLegend()}) {
        std::vector<CString> keys;
        for (const TmLegendEntry& entry : *legend) {
            EXPECT_EQ(CString(entry.Key).GetLength(), 1);
            // Letters are compared with their case, so "a" and "A" are two entries. Each key may
            // occur once within one legend; the two legends are checked apart and may share
            // letters.
            EXPECT_EQ(std::count(keys.begin(), keys.end(), CString(entry.Key)), 0) << CStringA(entry.Key).GetString();
            keys.push_back(entry.Key);
            // An entry with a string id takes its description from the resources, and that must
            // match the text kept in the table. Entries with id 0 have the table's text alone.
            if (entry.StringId != 0) {
                EXPECT_EQ(TmLegendDescription(entry), CString(entry.Text)) << entry.StringId;
            }
        }
    }
    EXPECT_EQ(TmOrderLegend().size(), 51u);
    EXPECT_EQ(TmTradeLegend().size(), 22u);

    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->OpenLegend(false);
    CTmAttribLegendDlg* legend = frame->OrderLegend;
    ASSERT_NE(legend, nullptr);
    // Key a seventh of the width left beside a scroll bar, the description
    // the rest.
    const int key = legend->List.GetColumnWidth(0);
    const int usable = key + legend->List.GetColumnWidth(1);
    // Whole-number division: with 355 pixels to share, the key column gets 50 and the description
    // the other 305.
    EXPECT_EQ(key, usable / 7);
    CRect client;
    legend->List.GetClientRect(&client);
    // The borders and rounding are not fixed by the legend, so the sum of the columns is compared
    // with a tolerance of 24 pixels.
    EXPECT_NEAR(usable, client.Width() - GetSystemMetrics(SM_CXVSCROLL), 24);
    EXPECT_EQ(legend->List.GetItemText(26, 0), CString(_T("a")));
    EXPECT_EQ(legend->List.GetItemText(26, 1), CString(_T("Reversed basket")));
    CRect window;
    legend->GetWindowRect(&window);
    legend->MoveWindow(window.left, window.top, window.Width() + 120, window.Height() + 40);
    qel::gui::PumpPending();
    // Making the window 120 pixels wider must not widen the key column; the share of a seventh is
    // worked out once, not on each resize.
    EXPECT_EQ(legend->List.GetColumnWidth(0), key);
    CRect dialog, list;
    legend->GetClientRect(&dialog);
    legend->List.GetClientRect(&list);
    CRect listWindow;
    legend->List.GetWindowRect(&listWindow);
    EXPECT_EQ(listWindow.Width(), dialog.Width()) << "the list fills the window";
}

TEST_F(MonitorSettingsSheet, PicturesOfTheLegends)
{
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->OpenLegend(false);
    frame->OpenLegend(true);
    ASSERT_NE(frame->OrderLegend, nullptr);
    ASSERT_NE(frame->TradeLegend, nullptr);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->OrderLegend->GetSafeHwnd(),
                                          qel::Utf8ToWide(Picture("monitor-order-legend.png").c_str())));
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->TradeLegend->GetSafeHwnd(),
                                          qel::Utf8ToWide(Picture("monitor-trade-legend.png").c_str())));
}

// The legend shows the monitor window's icon in its caption.
TEST_F(MonitorSettingsSheet, TheLegendCarriesTheMonitorsIcon)
{
    // Kind 156's icon is purple (RGB 153, 51, 204) around its number.
    const COLORREF purple = RGB(153, 51, 204);
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // The skin draws the caption that the picture is taken of, so it is applied before the legend
    // opens. It holds for the whole program, hence its removal at the end, after the legend has
    // been destroyed.
    qel::gui::ApplySkin();
    frame->OpenLegend(false);
    ASSERT_NE(frame->OrderLegend, nullptr);
    qel::gui::PumpPending();
    EXPECT_NE(frame->OrderLegend->SendMessage(WM_GETICON, ICON_SMALL), 0);
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(frame->OrderLegend->GetSafeHwnd());
    // Counts exact matches of the icon's colour in the top left 60 by 30 pixels, where the
    // caption's icon is. More than four are asked for, since the number in the icon and the
    // scaling leave few pure pixels.
    int n = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            n += image.GetPixel(x, y) == purple;
    EXPECT_GT(n, 4);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->OrderLegend->GetSafeHwnd(),
                                          qel::Utf8ToWide(Picture("monitor-legend-icon.png").c_str())));
    frame->OrderLegend->DestroyWindow();
    qel::gui::RemoveSkin();
    qel::gui::PumpPending();
}

} // namespace
