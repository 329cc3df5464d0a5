// The custom routing dialog and its route dialog: makers typed by hand,
// makers differing in case, a maker the settings file could not hold as a
// key, the duplicate check, Prefill ECNs by instrument, Delete with two
// items selected, and the table taken over only on OK.
#include "../../../framework/controls/ControlsTestSupport.h"
#include "HotkeyDialogTesting.h"
#include "SettingsTestHosts.h"
#include "SheetPageFixture.h"

#include "FrontEnd/Manager/core/app/settings/RoutingDlgs.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Routing = CTested<CCustomRoutingDlg>;
using RouteDialog = CTested<CAddEditRouteDlg>;

std::vector<std::wstring> Items(CCustomRoutingDlg& d)
{
    auto& list = *static_cast<CListCtrl*>(d.GetDlgItem(1478));
    std::vector<std::wstring> items;
    for (int i = 0; i < list.GetItemCount(); ++i)
        items.push_back(W(list.GetItemText(i, 0) + L">" + list.GetItemText(i, 1)));
    return items;
}

class RoutingDlgsTest : public SheetPageFixture {
protected:
    void SetUp() override
    {
        SheetPageFixture::SetUp();
        InitCommonControls(); // the list control's class, as the program's start registers it
    }
    // The route dialog as the routing dialog runs it: the maker typed, the
    // route chosen, OK pressed; a refusal goes to `refusals`.
    void Answer(Routing& routing, const wchar_t* maker, const wchar_t* route)
    {
        routing.RunRouteDialog = [this, maker, route](CCustomRoutingDlg& owner, bool adding, CString& m, CString& r) {
            RouteDialog dialog(&owner);
            dialog.Adding = adding;
            dialog.Instrument = owner.Instrument;
            dialog.Maker = m;
            dialog.Route = r;
            dialog.onShown = [&](RouteDialog& d) {
                d.SetDlgItemText(1479, maker);
                auto& routes = *static_cast<CComboBox*>(d.GetDlgItem(1480));
                routes.SetCurSel(routes.FindStringExact(-1, route));
                qel::gui::QueueMessageBoxAnswer(IDOK);
                d.Ok();
                qel::gui::ClearMessageBoxAnswers();
                const auto shown = qel::gui::TakeMessageBoxRecords();
                for (const auto& b : shown)
                    refusals.push_back(W(b.text));
                if (!shown.empty())
                    d.EndDialog(IDCANCEL);
            };
            if (dialog.DoModal() != IDOK)
                return false;
            m = dialog.Maker;
            r = dialog.Route;
            return true;
        };
    }
    void Select(CCustomRoutingDlg& d, std::initializer_list<int> items)
    {
        auto& list = *static_cast<CListCtrl*>(d.GetDlgItem(1478));
        list.SetItemState(-1, 0, LVIS_SELECTED);
        for (int item : items)
            list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
        list.SetSelectionMark(*items.begin());
    }

    CDestHost host{{"NSDQ", 0, 'E'}, {"ARCA", 0, 'E'}, {"CITADEL", 'A', 'E'}, {"CBOE", 0, 'O'}, {"ISE", 0, 'O'},
                   {"ALGO", 'A', 'O'}, {"*", 0, 'O'}};
    std::vector<std::wstring> refusals;
};

} // namespace

TEST_F(RoutingDlgsTest, MakersAreCheckedAndTheTableIsTakenOnlyOnOk)
{
    Routing routing;
    routing.Host = &host;
    routing.Routes.SetAt(L"NSDQ", L"ARCA");
    routing.onShown = [&](Routing& d) {
        EXPECT_EQ(Items(d), std::vector<std::wstring>{L"NSDQ>ARCA"});
        const struct {
            const wchar_t* maker;
            std::wstring refusal;
        } cases[] = {
            {L"NSDQ", L"Selected Market Maker already has a custom route defined."},
            {L"A=B", L"A Market Maker cannot hold '=', '[' or ']', begin with ';' or hold a line break."},
            {L"[X]", L"A Market Maker cannot hold '=', '[' or ']', begin with ';' or hold a line break."},
            {L";X", L"A Market Maker cannot hold '=', '[' or ']', begin with ';' or hold a line break."},
            {L"", L"Please select a Market Maker."},
            {L"nsdq", L"Selected Market Maker already has a custom route defined."}, // small letters become capitals
            {L"Nsdq", L""},    // another maker: case counts
            {L"GSCO", L""},    // typed by hand, not in the list
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(CStringA(c.maker).GetString());
            refusals.clear();
            Answer(d, c.maker, L"Default");
            d.AddRoute();
            EXPECT_EQ(refusals.empty() ? L"" : refusals.front(), c.refusal);
        }
        EXPECT_EQ(Items(d), (std::vector<std::wstring>{L"NSDQ>ARCA", L"Nsdq>Default", L"GSCO>Default"}));
        // Editing keeps its own maker; the edited entry moves to the end.
        Select(d, {0});
        refusals.clear();
        Answer(d, L"NSDQ", L"NSDQ");
        d.EditRoute();
        EXPECT_TRUE(refusals.empty());
        EXPECT_EQ(Items(d).back(), L"NSDQ>NSDQ");
        // Delete with two items selected does nothing.
        Select(d, {0, 1});
        d.DeleteRoute();
        EXPECT_EQ(Items(d).size(), 3u);
        d.Ok();
    };
    ASSERT_EQ(routing.DoModal(), IDOK);
    CString route;
    EXPECT_TRUE(routing.Routes.Lookup(L"Nsdq", route));
    EXPECT_TRUE(routing.Routes.Lookup(L"NSDQ", route));
    EXPECT_EQ(W(route), L"NSDQ");
    EXPECT_EQ(routing.Routes.GetCount(), 3);
}

// The routing list (with its header) and the route dialog's two boxes are
// the program's own controls; the route dialog is the one Add opens.
TEST_F(RoutingDlgsTest, TheListAndTheRouteBoxesAreTheProgramsOwn)
{
    Routing routing;
    routing.Host = &host;
    routing.Routes.SetAt(L"NSDQ", L"ARCA");
    bool routeShown = false;
    routing.onShown = [&](Routing& d) {
        EXPECT_TRUE(ControlIs<CQelListCtrl>(d, 1478));
        EXPECT_TRUE(HeaderIsTakenOver(d, 1478));
        EXPECT_EQ(Items(d), std::vector<std::wstring>{L"NSDQ>ARCA"});
        d.RunRouteDialog = [&](CCustomRoutingDlg& owner, bool adding, CString&, CString&) {
            RouteDialog dialog(&owner);
            dialog.Adding = adding;
            dialog.onShown = [&](RouteDialog& r) {
                routeShown = true;
                EXPECT_TRUE(ControlIs<CSymbolCombo>(r, 1479));
                EXPECT_TRUE(ControlIs<CDestCombo>(r, 1480));
                r.EndDialog(IDCANCEL);
            };
            return dialog.DoModal() == IDOK;
        };
        d.AddRoute();
        d.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(routing.DoModal(), IDCANCEL);
    EXPECT_TRUE(routeShown);
}

TEST_F(RoutingDlgsTest, PrefillListsTheInstrumentsOwnDestinationsAndCancelKeepsTheTable)
{
    Routing routing;
    routing.Host = &host;
    routing.Instrument = L'O';
    routing.Routes.SetAt(L"MM1", L"ISE");
    std::vector<std::wstring> offered;
    routing.onShown = [&](Routing& d) {
        d.OnPrefillEcns();
        EXPECT_EQ(Items(d), (std::vector<std::wstring>{L"CBOE>CBOE", L"ISE>ISE"}))
            << "no algorithmic or \"*\" destination, nothing kept from before";
        d.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(routing.DoModal(), IDCANCEL);
    ASSERT_EQ(routing.Routes.GetCount(), 1);
    CString route;
    EXPECT_TRUE(routing.Routes.Lookup(L"MM1", route));
}
