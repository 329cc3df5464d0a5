// Add/Edit Filter on the monitor's header: which condition editor each
// column opens, what it is given and what its answer does to the rows.
#include "MonitorFixture.h"

#include "FrontEnd/Manager/framework/FilterColSymDlg.h"
#include "FrontEnd/Manager/framework/LinkColorDlg.h"
#include "FrontEnd/Manager/framework/TmFilterColumnDlg.h"

#include "../../core/app/dialogs/DialogTestSupport.h"
#include "../TestHotKeys.h"
#include "Platform/Core/File.h"
#include "Platform/Gui/CommonDialogs.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using namespace monitor_test;

class MonitorFilterEditors : public MonitorWindow {
protected:
    // Orders 1 (100) and 2 (500), and a filter file "big.ftr" that keeps a
    // quantity above 200; the window's section restores its filter.
    CString BigOrdersAndTheirFilter()
    {
        AddOrder(1);
        AddOrder(2).Qty = 500;
        const CString path = CString((H.Folder + "/big.ftr").c_str());
        EXPECT_TRUE(WriteUnicodeTextFile(path, _T("~6,1,3,0,200, , , \n")));
        Section = _T("SingleMonitor-1");
        Write(Section, _T("RestoreFilter"), _T("1"));
        return path;
    }
};

TEST_F(MonitorFilterEditors, SymbolColumnsTakeTheValueListDialogAndOthersTheConditionDialog)
{
    AddOrder(1).Sym = "IBM";
    AddOrder(2).Sym = "MSFT";
    AddOrder(3).Sym = "msft";
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    const int sym = view.GetColumnIndex(8);
    const int qty = view.GetColumnIndex(6);
    ASSERT_GE(sym, 0);
    ASSERT_GE(qty, 0);

    struct Run {
        bool symbols;
        bool exclusive;
        int mode;
        CString title;
        int storedKind;
    };
    std::vector<Run> runs;
    std::function<void(CDialog&)> answer;
    INT_PTR result = IDOK;
    view.Filter.RunEditor = [&](CDialog& dialog, bool exclusive) -> INT_PTR {
        if (auto* symbols = dynamic_cast<CFilterColSymDlg*>(&dialog))
            runs.push_back({true, exclusive, symbols->m_mode, symbols->m_title, symbols->m_item.Kind});
        else if (auto* column = dynamic_cast<CTmFilterColumnDlg*>(&dialog))
            runs.push_back({false, exclusive, column->ColumnKind, column->ColumnTitle, column->StoredType});
        if (answer)
            answer(dialog);
        return result;
    };

    // Sym: the value list, a plain modal dialog, symbols compared with case.
    answer = [](CDialog& dialog) {
        auto& symbols = dynamic_cast<CFilterColSymDlg&>(dialog);
        symbols.m_item.Kind = CFilterItem::KindList;
        symbols.m_item.AddListValue(_T("MSFT"));
    };
    view.Filter.OnAddEditFilter(sym);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].symbols);
    EXPECT_FALSE(runs[0].exclusive);
    EXPECT_EQ(runs[0].mode, CFilterItem::KindList);
    EXPECT_EQ(runs[0].title, _T("Sym"));
    EXPECT_EQ(ListedOrders(view), std::vector<int>{2});
    EXPECT_TRUE(view.Filter.Find(51) != nullptr && view.Filter.Find(51)->HasListValue(_T("MSFT")))
        << "the executions' Sym takes the copy";

    // Editing it again: the stored text condition comes back as it was kept,
    // still a plain modal dialog; a text pattern replaces the list.
    answer = [](CDialog& dialog) {
        auto& symbols = dynamic_cast<CFilterColSymDlg&>(dialog);
        EXPECT_TRUE(symbols.m_item.HasListValue(_T("MSFT")));
        symbols.m_item.Clear();
        symbols.m_item.Kind = CFilterItem::KindText;
        symbols.m_item.Text = _T("I*");
    };
    view.Filter.OnAddEditFilter(view.GetColumnIndex(8));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FALSE(runs[1].exclusive);
    EXPECT_EQ(runs[1].storedKind, CFilterItem::KindList);
    EXPECT_EQ(ListedOrders(view), std::vector<int>{1});

    // Cancel leaves the condition and the rows alone.
    answer = nullptr;
    result = IDCANCEL;
    view.Filter.OnAddEditFilter(view.GetColumnIndex(8));
    EXPECT_EQ(view.Filter.Find(8)->Text, _T("I*"));
    EXPECT_EQ(ListedOrders(view), std::vector<int>{1});

    // Qty: the condition dialog; a new condition modal, an edited one
    // through the application's runner with its stored type.
    result = IDOK;
    answer = [](CDialog& dialog) {
        auto& column = dynamic_cast<CTmFilterColumnDlg&>(dialog);
        column.Condition.Kind = CFilterItem::KindNumber;
        column.Condition.Operator = CFilterItem::OpGreater;
        column.Condition.Number = 50;
    };
    view.Filter.OnAddEditFilter(view.GetColumnIndex(6));
    view.Filter.OnAddEditFilter(view.GetColumnIndex(6));
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_FALSE(runs[3].symbols);
    EXPECT_FALSE(runs[3].exclusive);
    EXPECT_EQ(runs[3].mode, CFilterItem::KindNumber);
    EXPECT_EQ(runs[3].storedKind, 0);
    EXPECT_TRUE(runs[4].exclusive);
    EXPECT_EQ(runs[4].storedKind, CFilterItem::KindNumber);
    EXPECT_EQ(ListedOrders(view), std::vector<int>{1});
}

// An account condition made in the condition dialog from the header menu:
// the dialog lists the program's accounts, the condition filters the
// executions too, and Remove Filter on the executions takes both away.
TEST_F(MonitorFilterEditors, AnAccountListFromTheMenuFiltersOrdersAndExecutionsAndGoesWithBoth)
{
    AddTestAccount(*H.Global, "A2");
    AddOrder(1, "A1");
    AddOrder(2, "A2");
    AddTrade(11, "A1");
    AddTrade(12, "A2");
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    CSingleMonitorView& view = ViewOf(*frame);
    CListCtrl& list = view.List();
    qel::gui::PumpPending();
    // The right button on a row's cell of a column, the menu dismissed.
    const auto onRow = [&](int id) {
        CRect cell;
        ASSERT_TRUE(list.GetSubItemRect(0, view.GetColumnIndex(id), LVIR_BOUNDS, cell));
        const CPoint at = cell.CenterPoint();
        qel::gui::QueuePopupMenuAnswer(0);
        list.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
        list.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        qel::gui::PumpPending();
    };
    // The right button on a column's heading, then a command of the
    // header menu.
    const auto onHeading = [&](int id, UINT command) {
        const int position = view.GetColumnIndex(id);
        ASSERT_GE(position, 0);
        CRect item;
        ASSERT_TRUE(view.Header.GetItemRect(position, &item));
        const CPoint at = item.CenterPoint();
        qel::gui::TakePopupMenuRecords();
        qel::gui::QueuePopupMenuAnswer(command);
        view.Header.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
        qel::gui::PumpPending();
        view.Header.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        qel::gui::PumpPending();
        const auto menus = qel::gui::TakePopupMenuRecords();
        ASSERT_EQ(menus.size(), 1u);
        EXPECT_EQ(menus[0].chosen, command);
    };

    std::vector<std::string> offered;
    bool shown = false;
    // The condition dialog of whichever column it opens for: Acct's is
    // answered, another's cancelled.
    static std::function<void(CWnd&, bool)> answer;
    answer = [&](CWnd& up, bool acct) {
        auto& dialog = dynamic_cast<CTmFilterColumnDlg&>(up);
        shown = acct;
        if (!acct) {
            ADD_FAILURE() << "the condition dialog opened for another column";
            dlgtest::Click(dialog, IDCANCEL);
            return;
        }
        EXPECT_EQ(dialog.CurrentMode(), CTmFilterColumnDlg::ModeList);
        for (int i = 0; i < dialog.m_list.GetCount(); ++i) {
            CString text;
            dialog.m_list.GetText(i, text);
            offered.push_back(dlgtest::Narrow(text));
            if (text == _T("A2"))
                dialog.m_list.SetCheck(i, 1);
        }
        dlgtest::Click(dialog, IDOK);
    };
    SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR id, DWORD) {
        if (!answer) {
            KillTimer(nullptr, id);
            return;
        }
        for (const bool acct : {true, false}) {
            CWnd* up = CWnd::FindWindow(nullptr, acct ? L"Add/Edit Filter - Acct" : L"Add/Edit Filter - Qty");
            if (up != nullptr && up->IsWindowVisible()) {
                KillTimer(nullptr, id);
                answer(*up, acct);
                return;
            }
        }
    });
    // A row's cell was right-clicked before: the heading's column counts.
    onRow(6);
    onHeading(15, 32845);
    answer = nullptr;
    ASSERT_TRUE(shown);
    EXPECT_EQ(offered, (std::vector<std::string>{"A1", "A2"}));
    EXPECT_EQ(ListedOrders(view), std::vector<int>{2});
    EXPECT_EQ(Headings(view)[static_cast<std::size_t>(view.GetColumnIndex(15))].substr(0, 5), "Acct ");
    EXPECT_TRUE(view.Filter.Changed);

    view.ShowTab(2);
    EXPECT_EQ(ListedTrades(view), std::vector<int>{12}) << "the executions' Acct holds the copy";
    EXPECT_EQ(Headings(view)[static_cast<std::size_t>(view.GetColumnIndex(55))].substr(0, 5), "Acct ");
    onHeading(55, 32846);
    EXPECT_TRUE(view.Filter.IsEmpty());
    const auto sorted = [](std::vector<int> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    EXPECT_EQ(sorted(ListedTrades(view)), (std::vector<int>{11, 12}));
    EXPECT_EQ(Headings(view)[static_cast<std::size_t>(view.GetColumnIndex(55))], "Acct");
    view.ShowTab(0);
    EXPECT_EQ(sorted(ListedOrders(view)), (std::vector<int>{1, 2}));
}

// A filter file through the window's Filter menu: loaded, named in the
// title, removed, toggled back, restored when the window opens again, and
// missing the next time.
TEST_F(MonitorFilterEditors, AFilterFileLoadsTogglesAndComesBackWithTheWindow)
{
    H.Global->CmdLine.m_strPid = "TR7";
    const CString path = BigOrdersAndTheirFilter();
    const auto title = [](CSingleMonitorFrame& frame) {
        CString text;
        frame.GetWindowText(text);
        return dlgtest::Narrow(text);
    };
    const auto sorted = [](std::vector<int> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    qel::gui::FileDialogAnswer answer;
    answer.paths = {path};
    qel::gui::QueueFileDialogAnswer(answer);
    qel::gui::TakeFileDialogRecords();
    view.SendMessage(WM_COMMAND, 32842);
    const auto asked = qel::gui::TakeFileDialogRecords();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].open);
    EXPECT_EQ(dlgtest::Narrow(asked[0].defaultExtension), "ftr");
    ASSERT_EQ(asked[0].chosen.size(), 1u);
    const CString chosen = asked[0].chosen[0]; // the program's form of the path
    EXPECT_EQ(ListedOrders(view), std::vector<int>{2});
    EXPECT_EQ(Headings(view)[static_cast<std::size_t>(view.GetColumnIndex(6))].substr(0, 5), "Qty (");
    EXPECT_NE(title(*frame).find("TR7 - [big.ftr]"), std::string::npos) << title(*frame);
    EXPECT_TRUE(dlgtest::TakeBoxes().empty()) << "nothing changed: nothing asked";

    view.SendMessage(WM_COMMAND, 32841);
    EXPECT_EQ(sorted(ListedOrders(view)), (std::vector<int>{1, 2}));
    EXPECT_EQ(title(*frame).find(" - ["), std::string::npos) << title(*frame);
    EXPECT_EQ(Headings(view)[static_cast<std::size_t>(view.GetColumnIndex(6))], "Qty");

    view.SendMessage(WM_COMMAND, 32880);
    EXPECT_EQ(ListedOrders(view), std::vector<int>{2}) << "the last file comes back";
    EXPECT_TRUE(dlgtest::TakeBoxes().empty());

    // Saved with the window, read again when it opens.
    frame->SaveAndClose(1);
    qel::gui::PumpPending();
    EXPECT_EQ(Read(Section, _T("StartupFilter")), chosen);
    frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(ListedOrders(ViewOf(*frame)), std::vector<int>{2});
    EXPECT_NE(title(*frame).find("[big.ftr]"), std::string::npos) << title(*frame);
    frame->SaveAndClose(1);
    qel::gui::PumpPending();

    // The file gone: the window says so and opens without conditions.
    std::remove(CStringA(path).GetString());
    qel::gui::QueueMessageBoxAnswer(IDOK);
    frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(dlgtest::TakeBoxes(), (std::vector<std::string>{"Trading Monitor|Unable to open " + dlgtest::Narrow(chosen) + "."}));
    EXPECT_TRUE(ViewOf(*frame).Filter.IsEmpty());
    EXPECT_EQ(sorted(ListedOrders(ViewOf(*frame))), (std::vector<int>{1, 2}));
}

// The program's filter toggle key (the settings' key, built into the start-up
// keys by the main frame) typed in the monitor toggles the monitor's own
// filter, the next press brings it back.
TEST_F(MonitorFilterEditors, TheToggleKeyTypedInTheMonitorTogglesItsOwnFilter)
{
    hotkeytest::CTestHotKeys keys;
    keys.Install();
    const CString path = BigOrdersAndTheirFilter();
    Write(Section, _T("StartupFilter"), path);
    Write(_T("Dravon"), _T("ToggleHKCode"), _T("120")); // F9
    H.Frame->BuildBaseAccelerators();
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    ASSERT_EQ(ListedOrders(view), std::vector<int>{2});
    frame->ActivateFrame();
    view.SetFocus();
    qel::gui::PumpPending();
    ASSERT_EQ(::GetFocus(), view.GetSafeHwnd());

    qel::gui::SimulateKeyStroke(VK_F9);
    qel::gui::PumpPending();
    std::vector<int> all = ListedOrders(view);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{1, 2})) << "the monitor's filter is off";
    qel::gui::SimulateKeyStroke(VK_F9);
    qel::gui::PumpPending();
    EXPECT_EQ(ListedOrders(view), std::vector<int>{2}) << "and on again";
    frame->SaveAndClose(1);
    qel::gui::PumpPending();
    keys.Uninstall();
}

// A symbol linked in the window's link group shows that equity and the
// derivatives on it; choosing no link colour takes the linked condition
// away but leaves a symbol condition made by hand.
TEST_F(MonitorFilterEditors, ALinkedSymbolShowsItsEquityAndDerivativesUntilTheWindowIsUnlinked)
{
    AddOrder(1).Sym = "IBM";
    AddOrder(2).Sym = "IBMX";
    COrderUpdateItem& option = AddOrder(3, "A1", 'O');
    option.Sym = "IBM 261218C00150000";
    option.Underlying = "IBM";
    COrderUpdateItem& other = AddOrder(4, "A1", 'O');
    other.Sym = "MSFT 261218C00150000";
    other.Underlying = "MSFT";
    Section = _T("SingleMonitor-1");
    Write(Section, _T("LinkGroup"), _T("4259839")); // a colour of the link pop-up
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    const auto sorted = [](std::vector<int> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    const auto symHeading = [&] { return Headings(view)[static_cast<std::size_t>(view.GetColumnIndex(8))]; };
    // The link pop-up's first swatch is "no link".
    const auto unlink = [&] {
        CLinkColorDlg* colours = frame->LinkColorDialog();
        ASSERT_NE(colours, nullptr);
        NMITEMACTIVATE click{};
        click.hdr.hwndFrom = colours->m_list.GetSafeHwnd();
        click.hdr.idFrom = static_cast<UINT_PTR>(colours->m_list.GetDlgCtrlID());
        click.hdr.code = NM_CLICK;
        click.iItem = 0;
        colours->SendMessage(WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    };

    H.Global->Services.BroadcastLinkSymbol(_T("IBM"), CString(), frame->LinkGroup, nullptr, nullptr);
    EXPECT_EQ(sorted(ListedOrders(view)), (std::vector<int>{1, 3})) << "not IBMX, not the MSFT option";
    EXPECT_EQ(symHeading(), "Sym (IBM@)");
    unlink();
    EXPECT_EQ(frame->LinkGroup, 0);
    EXPECT_TRUE(view.Filter.IsEmpty());
    EXPECT_EQ(sorted(ListedOrders(view)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(symHeading(), "Sym");

    // A condition made by hand stays when the window leaves its group.
    const CString path = CString((H.Folder + "/sym.ftr").c_str());
    ASSERT_TRUE(WriteUnicodeTextFile(path, _T("~8,2,1,0,0,IBM*, , \n")));
    view.Filter.ReadFilterFile(path);
    EXPECT_EQ(sorted(ListedOrders(view)), (std::vector<int>{1, 2, 3}));
    unlink();
    EXPECT_EQ(sorted(ListedOrders(view)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(symHeading(), "Sym (IBM*)");
}

} // namespace
