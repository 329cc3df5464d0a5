// The trader list's row filter: the value of each column a condition is
// tested against, and, after the demo login, a condition that asks the
// peers for the list again and its removal (by command or by the toggle
// key) that lists every trader again.
#include "TraderListFixture.h"

#include "FrontEnd/Manager/admin/traders/TlFilter.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyTable.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/WindowTesting.h"

QEL_USE_RESOURCES(TraderList);

namespace {

using namespace traderlist_test;

struct ValueCase {
    const char* what;
    std::function<void(CStationItem&)> set;
    int column;
    std::wstring text;
    double number;
};

TEST(TlFilterValues, EachColumnGivesWhatItIsTestedAgainst)
{
    traderlist::CViewer viewer;
    viewer.Today = _T("20261231");
    const ValueCase cases[] = {
        {"enabled", [](CStationItem&) {}, 7, L"Enabled", 0},
        {"expired before today", [](CStationItem& s) { s.ExpireDate = "20261230"; }, 7, L"Expired", 0},
        {"not yet expired", [](CStationItem& s) { s.ExpireDate = "20261231"; }, 7, L"Enabled", 0},
        {"disabled keeps its text", [](CStationItem& s) { s.Status = 1; s.ExpireDate = "20000101"; }, 7, L"Disabled", 0},
        {"suspended", [](CStationItem& s) { s.Status = 2; }, 7, L"Suspended", 0},
        {"KVA expired",
         [](CStationItem& s) { s.Features5 = 0x400000; s.EntitlementStatus = 1; s.ExpireDateKva = "20000101"; }, 7,
         L"Expired(KVA)", 0},
        {"KVA disabled", [](CStationItem& s) { s.Features5 = 0x400000; s.EntitlementStatus = 0; }, 7, L"Disabled(KVA)", 0},
        {"share limit as a number", [](CStationItem& s) { s.ShareLimit = 25000; }, 5, L"", 25000},
        {"symbol limit", [](CStationItem& s) { s.SymbolLimit = 40; }, 13, L"", 40},
        {"expires as YYYYMMDD", [](CStationItem& s) { s.ExpireDate = "20270115"; }, 10, L"20270115", 0},
        {"no expiry", [](CStationItem&) {}, 10, L"", 0},
        {"pro quote", [](CStationItem& s) { s.Features = 0x2; }, 15, L"Y", 0},
        {"no pro quote", [](CStationItem& s) { s.Features = 0x1; }, 15, L"", 0},
        {"category", [](CStationItem& s) { s.StationType = 'M'; }, 3, L"Manager", 0},
        {"a VAN column", [](CStationItem& s) { s.DjiVan = "V1"; }, 31, L"V1", 0},
    };
    for (const ValueCase& c : cases) {
        CStationItem station;
        station.Station = "T1";
        c.set(station);
        FilterValue value;
        traderlist::FilterValueOf(station, c.column, viewer, value);
        EXPECT_EQ(std::wstring(value.Text->GetString()), c.text) << c.what;
        EXPECT_EQ(value.Number, c.number) << c.what;
    }
    // A number condition tests the number, not the shown text.
    CTlFilter filter;
    auto over = std::make_unique<CFilterItem>();
    over->Kind = CFilterItem::KindNumber;
    over->Operator = CFilterItem::OpGreater;
    over->Number = 1000;
    filter.SetCondition(5, std::move(over));
    CStationItem small, large;
    small.ShareLimit = 999;
    large.ShareLimit = 25000;
    EXPECT_FALSE(filter.MatchesStation(small, viewer));
    EXPECT_TRUE(filter.MatchesStation(large, viewer));
    EXPECT_EQ(filter.KindOfColumn(10), CFilterItem::KindDate);
    EXPECT_EQ(filter.ValueListOfColumn(7), 14);
    EXPECT_EQ(filter.ValueListOfColumn(8), 27);
}

TEST_F(TraderListWindow, AFilterChangeAsksForTheListAgain)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTraderListFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTraderListView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 250; })) << view.VisibleCount();
    const auto lists = [&] {
        int n = 0;
        for (const CPeerFrame& f : Sent(MsgTypes::StationListRqstMsg))
            n += f.Field("Flags") == "1" && f.Field("LastStation").empty();
        return n;
    };
    const int before = lists();
    view.ConditionEditor = [](const FilterEditRequest& request, CFilterItem& working) {
        EXPECT_EQ(request.ColumnKind, CFilterItem::KindText);
        working.Kind = CFilterItem::KindText;
        working.Text = _T("TR*");
        return true;
    };
    view.FilterColumn = 0;
    view.SendMessage(WM_COMMAND, traderlist::FilterEditCommand);
    EXPECT_TRUE(H.PumpUntil([&] { return lists() == before + 1; })) << "the change asks for the list again";
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 4; })) << view.VisibleCount();
    EXPECT_GE(RowOf(view, "TR1"), 0);
    EXPECT_GE(RowOf(view, "TR4"), 0);
    EXPECT_TRUE(view.Filter.HasCondition(0));
    // Removing the last condition lists every trader again.
    view.SendMessage(WM_COMMAND, traderlist::FilterRemoveCommand);
    EXPECT_TRUE(H.PumpUntil([&] { return lists() == before + 2; }));
    EXPECT_FALSE(view.Filter.HasConditions());
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 250; })) << view.VisibleCount();
}

// Two conditions, then one removed: the list shows at once only the held
// traders that pass the condition left, and the same after the new list.
TEST_F(TraderListWindow, RemovingOneOfTwoConditionsKeepsTheOtherApplied)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTraderListFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTraderListView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 250; })) << view.VisibleCount();
    const auto addCondition = [&](int column, LPCTSTR text) {
        view.ConditionEditor = [text](const FilterEditRequest&, CFilterItem& working) {
            working.Kind = CFilterItem::KindText;
            working.Text = text;
            return true;
        };
        view.FilterColumn = column;
        view.SendMessage(WM_COMMAND, traderlist::FilterEditCommand);
    };
    const auto managersOnly = [&] {
        for (int row = 0; row < view.VisibleCount(); ++row)
            if (view.VisibleAt(row)->StationType != 'M')
                return false;
        return RowOf(view, "MGR1") >= 0 && RowOf(view, "MGR2") >= 0;
    };
    addCondition(3, _T("Manager"));
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 2; })) << view.VisibleCount();
    addCondition(0, _T("MGR1"));
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 1; })) << view.VisibleCount();
    ASSERT_GE(RowOf(view, "MGR1"), 0);

    // The reply's records replace the held ones.
    const CStationItem* held = view.Find("MGR2");
    view.FilterColumn = 0;
    view.SendMessage(WM_COMMAND, traderlist::FilterRemoveCommand);
    EXPECT_TRUE(view.Filter.HasCondition(3));
    EXPECT_FALSE(view.Filter.HasCondition(0));
    EXPECT_EQ(view.VisibleCount(), 2) << "before the reply";
    EXPECT_TRUE(managersOnly()) << "before the reply";
    ASSERT_TRUE(H.PumpUntil([&] { return view.Find("MGR2") != held; }));
    EXPECT_EQ(view.VisibleCount(), 2) << "after the reply";
    EXPECT_TRUE(managersOnly()) << "after the reply";
}

// The toggle key's way of removing every condition lists the held traders
// again at once, like Remove All, before the list asked again comes; the
// toggle back reads the file again.
TEST_F(TraderListWindow, TogglingTheLoadedFilterOffListsEveryTraderAtOnce)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTraderListFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTraderListView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 250; })) << view.VisibleCount();
    view.ConditionEditor = [](const FilterEditRequest&, CFilterItem& working) {
        working.Kind = CFilterItem::KindText;
        working.Text = _T("TR*");
        return true;
    };
    view.FilterColumn = 0;
    view.SendMessage(WM_COMMAND, traderlist::FilterEditCommand);
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 4; })) << view.VisibleCount();
    const CString file = qel::FromNativePath(H.Folder + "/Traders.flt");
    qel::gui::QueueFileDialogAnswer({true, {file}});
    view.SendMessage(WM_COMMAND, traderlist::FilterSaveAsCommand);
    qel::gui::QueueFileDialogAnswer({true, {file}});
    view.SendMessage(WM_COMMAND, traderlist::FilterLoadCommand);
    ASSERT_EQ(view.Filter.GetLastLoadedPath(), file);
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 4; })) << view.VisibleCount();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const size_t asked = Sent(MsgTypes::StationListRqstMsg).size();
        view.SendMessage(WM_COMMAND, traderlist::FilterToggleCommand);
        EXPECT_FALSE(view.Filter.HasConditions());
        EXPECT_TRUE(view.Filter.GetFilePath().IsEmpty());
        EXPECT_EQ(view.VisibleCount(), 250) << "before the list asked again comes";
        EXPECT_TRUE(H.PumpUntil([&] { return Sent(MsgTypes::StationListRqstMsg).size() > asked; }));
        EXPECT_TRUE(H.PumpUntil([&] { return !view.ListRequestPending(); }));
        EXPECT_EQ(view.VisibleCount(), 250) << "once the list asked again is in";
        // On again: the file read back, its traders once the list comes.
        view.SendMessage(WM_COMMAND, traderlist::FilterToggleCommand);
        EXPECT_TRUE(view.Filter.HasCondition(0));
        EXPECT_EQ(view.Filter.GetFilePath(), file);
        ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 4; })) << view.VisibleCount();
    }
    // Off and on again before any page of the first list comes: the pages
    // of the list the second replaced are dropped, so no trader is listed
    // twice.
    view.SendMessage(WM_COMMAND, traderlist::FilterToggleCommand);
    view.SendMessage(WM_COMMAND, traderlist::FilterToggleCommand);
    ASSERT_TRUE(H.PumpUntil([&] { return !view.ListRequestPending(); })) << view.VisibleCount();
    EXPECT_EQ(view.VisibleCount(), 4);
}

// The program's keys typed in the trader list with its list focused: the
// filter toggle set to `toggleCode` in the settings file, then each key
// typed (with its character); the commands the list got.
std::vector<UINT> g_listCommands;
WNDPROC g_listProc = nullptr;
LRESULT CALLBACK RecordListCommands(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        g_listCommands.push_back(LOWORD(wParam));
    return CallWindowProc(g_listProc, hwnd, message, wParam, lParam);
}

std::vector<UINT> TypeWithToggleKey(CSessionHarness& h, CTraderListFrame& frame, LPCTSTR toggleCode,
                                    std::initializer_list<std::pair<UINT, LPCTSTR>> keys)
{
    CTraderListView& view = *frame.View;
    CHotKeyTable table;
    CHotKeyTable::SetInstance(&table);
    WritePrivateProfileString(_T("Dravon"), _T("ToggleHKCode"), toggleCode, h.Global->LastStateIni);
    h.Frame->BuildBaseAccelerators();
    frame.ActivateFrame();
    view.SetFocus();
    qel::gui::PumpPending();
    EXPECT_EQ(::GetFocus(), view.GetSafeHwnd());
    g_listCommands.clear();
    g_listProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(view.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordListCommands)));
    for (const auto& [key, text] : keys) {
        qel::gui::SimulateKeyStroke(key, 0, text);
        qel::gui::PumpPending();
    }
    SetWindowLongPtr(view.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_listProc));
    CHotKeyTable::SetInstance(nullptr);
    return g_listCommands;
}

// The program's filter toggle key, typed in the trader list, reaches the
// list and not the main window.
TEST_F(TraderListWindow, TheToggleKeyTypedInTheListReachesTheList)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTraderListFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    EXPECT_EQ(TypeWithToggleKey(H, *frame, _T("120"), {{VK_F9, nullptr}}), // F9
              std::vector<UINT>{traderlist::FilterToggleCommand});
}

// A hot key on a plain letter does not take the letter from the shown quick
// search box: the letter is searched for and the list gets no command.
TEST_F(TraderListWindow, APlainLetterHotKeyTypedWithTheSearchShownIsSearchedFor)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTraderListFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTraderListView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 250; })) << view.VisibleCount();
    ASSERT_TRUE(view.ShowQuickSearch);
    EXPECT_EQ(TypeWithToggleKey(H, *frame, _T("84"), {{'T', _T("t")}, {'R', _T("r")}}), std::vector<UINT>{}); // T
    CString box;
    frame->QuickSearchBox.GetWindowText(box);
    EXPECT_EQ(box, CString(_T("TR")));
    ASSERT_GE(view.VisibleCount(), 4) << "TR1 to TR4";
    EXPECT_LT(view.VisibleCount(), 250);
    for (int row = 0; row < view.VisibleCount(); ++row)
        EXPECT_NE(CString(view.VisibleAt(row)->Station).Find(_T("TR")), -1);
}

} // namespace
