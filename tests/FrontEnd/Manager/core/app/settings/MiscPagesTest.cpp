// The "Miscellaneous" and "Options OE" pages in an open settings sheet: the
// refusals on leaving in their order with the focus, the auto-locate
// destinations and the station and brand rules, Restore Defaults over the
// swipe and multi lists, the options quantity, highlight, prefill prices and
// stop types, and the options route table saved over the old one;
// misc-page.png, options-page.png.
#include "HotkeyDialogTesting.h"
#include "SettingsTestHosts.h"
#include "ValuePageFixture.h"

#include "FrontEnd/Manager/core/app/dialogs/SwipeListDlg.h"
#include "FrontEnd/Manager/core/app/settings/MiscPages.h"
#include "FrontEnd/Manager/core/app/settings/RoutingDlgs.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

// Profile sections used as the first argument of Value, Int, Text and Double; the second argument
// is the key within the section.
constexpr LPCTSTR M = _T("OES-Misc"), G = _T("OES-General"), O = _T("OES-Ooe");

class MiscPagesTest : public ValuePageFixture {
protected:
    // Builds a list on the heap and puts the pointer in the map. The helper keeps no pointer of
    // its own, so afterwards the list is reached through the map alone.
    static void AddList(CSettings::CListMap& map, LPCTSTR name, std::initializer_list<LPCTSTR> dests)
    {
        auto* list = new CStringList;
        for (LPCTSTR d : dests)
            list->AddTail(d);
        map.SetAt(name, list);
    }
};

} // namespace

TEST_F(MiscPagesTest, MiscRefusesEachBadValueInOrderWithTheFocusOnIt)
{
    CMiscOesPage page;
    Prepare(page, page);
    page.AutoLocateFeature = true;
    // The combo box drops "*" and sorts the rest, so "*LOC" is entry 0 and "LOCB" entry 1, the one
    // the locate step selects below.
    page.LocateDestinations = {_T("LOCB"), _T("*"), _T("*LOC")};
    Open(L"misc-page.png");
    EXPECT_EQ(Entries(Box(1262)), (std::vector<std::wstring>{L"*LOC", L"LOCB"})) << "\"*\" alone is never offered";
    const std::wstring caption = L"Order Entry Settings - Miscellaneous: ";
    // The rows stand in the order in which the page checks its values. Each fix cures its own
    // refusal and no more, so the next Leave must stop at the next row; a check moved within the
    // page breaks the test at that row.
    const struct {
        const char* what;
        void (*fix)(CMiscOesPage&);
        UINT focus;
        const wchar_t* text;
    } steps[] = {
        {"equity limit", [](CMiscOesPage& p) { p.SetDlgItemText(1631, L"500"); }, 1631, L"Soft share limit must be greater than 0."},
        {"options limit", [](CMiscOesPage& p) { p.SetDlgItemText(1338, L"50"); }, 1338, L"Soft share limit must be greater than 0."},
        {"delta tolerance", [](CMiscOesPage& p) { p.SetDlgItemText(1363, L"10"); }, 1363, L"Position Delta tolerance must be greater than zero."},
        {"oco", [](CMiscOesPage& p) { static_cast<CComboBox*>(p.GetDlgItem(1058))->SetCurSel(1); }, 1058, L"Please select an OCO partial fill action."},
        {"locate destination", [](CMiscOesPage& p) { static_cast<CComboBox*>(p.GetDlgItem(1262))->SetCurSel(1); }, 1262, L"Please select an Auto Locate destination."},
        {"locate cost", [](CMiscOesPage& p) { p.SetDlgItemText(1632, L"0.02"); }, 1632, L"Please enter an Auto Locate cost limit."},
    };
    // The OCO choice is removed and auto locate switched on, so that the last three rows have
    // something to refuse.
    Box(1058).SetCurSel(-1);
    Check(2129, true);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        bool focused = false;
        // Leave is told which control should have the focus and reports through the flag whether
        // it does.
        EXPECT_EQ(Leave(s.focus, &focused), caption + s.text);
        EXPECT_TRUE(focused);
        s.fix(page);
    }
    ASSERT_EQ(Leave(), L"");
    EXPECT_EQ(page.Int(G, _T("SoftLmt")), 500);
    EXPECT_EQ(page.Int(G, _T("SoftLmtOpt")), 50);
    EXPECT_EQ(page.Int(M, _T("PosDeltaTol")), 10);
    EXPECT_EQ(page.Int(M, _T("OcoPartFill")), 1);
    // The destination is stored as its text, whereas the OCO action above is stored as the list
    // index 1.
    EXPECT_EQ(W(page.Text(M, _T("AutoLocateDest"))), L"LOCB");
    EXPECT_DOUBLE_EQ(page.Double(M, _T("AutoLocateCost")), 0.02);
}

TEST_F(MiscPagesTest, WithoutTheFeatureAndInTheBrandTheirControlsHideAndKeepTheirValues)
{
    CMiscOesPage page;
    Prepare(page, page);
    page.Norcastle = true;
    // 1 is enough to pass the three "greater than 0" checks, so a refusal on leaving could not
    // come from them.
    page.Value(G, _T("SoftLmt")) = 1, page.Value(G, _T("SoftLmtOpt")) = 1, page.Value(M, _T("PosDeltaTol")) = 1;
    page.Value(M, _T("AutoLocate")) = 1;
    // A destination that is not in the list, with auto locate on, is a state the page would have
    // to refuse if it checked it. The values must also come through leaving unchanged although
    // their controls are hidden.
    page.Value(M, _T("AutoLocateDest")) = CString(_T("GONE"));
    page.Value(M, _T("DayToExt")) = 1;
    Open(L"misc-page-hidden.png");
    for (UINT id : {2129u, 1262u, 1632u, 2195u, 1326u, 1035u, 1672u})
        EXPECT_FALSE(Visible(id)) << id;
    ASSERT_EQ(Leave(), L"") << "auto locate is not checked without the feature";
    EXPECT_EQ(page.Int(M, _T("AutoLocate")), 1);
    EXPECT_EQ(W(page.Text(M, _T("AutoLocateDest"))), L"GONE");
    // Unlike the auto locate values, a DayToExt of 1 does not survive leaving the page.
    EXPECT_EQ(page.Int(M, _T("DayToExt")), 0);
    EXPECT_FALSE(Enabled(1036)) << "the border colour follows its check box";
    Click(1669);
    EXPECT_TRUE(Enabled(1036));
}

// With every control shown, each edit sits in its group and no control
// covers another; the two long captions are shown whole.
TEST_F(MiscPagesTest, MiscControlsSitInTheirGroupsWithTheirWholeCaptions)
{
    CMiscOesPage page;
    Prepare(page, page);
    // The feature is switched on because the auto locate group would otherwise be hidden and left
    // out of the layout check.
    page.AutoLocateFeature = true;
    page.LocateDestinations = {_T("LOCX")};
    Open(L"misc-page.png");
    EXPECT_EQ(OverlappingControls(), std::vector<std::wstring>{});
    // Both rectangles of a pair are in screen coordinates, so they can be intersected without
    // conversion.
    const auto rect = [&](UINT id) {
        CRect r;
        page.GetDlgItem(static_cast<int>(id))->GetWindowRect(&r);
        return r;
    };
    const struct {
        UINT control, group;
    } placed[] = {{1631, 1666}, {1338, 1666}, {1363, 1663}, {1613, 1663}, {1262, 2195}, {1632, 2195}, {2042, 1661}};
    for (const auto& p : placed) {
        // The intersection equals the control's rectangle just when the control lies wholly inside
        // the group; a control that sticks out on any side gives a smaller one.
        CRect both;
        both.IntersectRect(rect(p.control), rect(p.group));
        EXPECT_EQ(both, rect(p.control)) << p.control << " inside " << p.group;
    }
    EXPECT_EQ(Text(1621), L"Suppress related notifications during the smart swipe process");
    EXPECT_EQ(Text(2098), L"Use options symbol for linked Time and Sales windows when available");
}

TEST_F(MiscPagesTest, RestoreDefaultsEmptiesTheListsAndKeepsTheDefaultNames)
{
    CMiscOesPage page;
    Prepare(page, page);
    // Each of the three tables gets a list, so that the counts of 0 after Restore Defaults mean
    // something.
    AddList(page.Tables.SwipeLists, _T("FAST"), {_T("NSDQ"), _T("ARCA")});
    AddList(page.Tables.MultiLists, _T("[TWO]"), {_T("NSDQ")});
    AddList(page.Tables.OptMultiLists, _T("[OPT]"), {_T("CBOE")});
    page.Value(M, _T("DefSwipe")) = CString(_T("FAST"));
    page.Value(M, _T("ActiveBorderColor")) = static_cast<int>(RGB(1, 2, 3));
    Open(L"misc-page.png");
    // The swipe list dialog works on the page's tables and hands the names back.
    bool multi = true;
    // Takes the place of the modal dialog; returning true means it was closed with OK, so the page
    // takes over the names. The name set here arrives under DefSwipeOpt. The same callback serves
    // both buttons, and m_bMulti tells which kind of list was asked for.
    page.RunSwipeListDialog = [&](CSwipeListDlg& dialog) {
        multi = dialog.m_bMulti;
        EXPECT_EQ(W(dialog.m_strDefEquity), L"FAST");
        dialog.m_strDefOptions = _T("SLOW");
        return true;
    };
    // The command goes straight to the page, as a click on button 1168 would send it; 2042 below
    // opens the same dialog for the multi lists.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(1168, BN_CLICKED), 0);
    EXPECT_FALSE(multi);
    EXPECT_EQ(W(page.Text(M, _T("DefSwipeOpt"))), L"SLOW");
    page.SendMessage(WM_COMMAND, MAKEWPARAM(2042, BN_CLICKED), 0);
    EXPECT_TRUE(multi);

    page.SendMessage(WM_COMMAND, MAKEWPARAM(1041, BN_CLICKED), 0);
    // The tables are empty as soon as the button is handled, before the page is left, while the
    // plain values are read after Leave.
    EXPECT_EQ(page.Tables.SwipeLists.GetCount(), 0);
    EXPECT_EQ(page.Tables.MultiLists.GetCount(), 0);
    EXPECT_EQ(page.Tables.OptMultiLists.GetCount(), 0);
    // The default name stays although the list of that name is gone.
    EXPECT_EQ(W(page.Text(M, _T("DefSwipe"))), L"FAST");
    ASSERT_EQ(Leave(), L"");
    EXPECT_EQ(page.Int(G, _T("SoftLmt")), 10000);
    EXPECT_EQ(page.Int(M, _T("PosDeltaTol")), 100);
    EXPECT_EQ(page.Int(M, _T("SwipeSuppress")), 1);
    EXPECT_EQ(static_cast<COLORREF>(page.Int(M, _T("ActiveBorderColor"))), RGB(255, 255, 64));
}

TEST_F(MiscPagesTest, OptionsQuantityHighlightAndPrefillPrices)
{
    COptionsOePg page;
    Prepare(page, page);
    page.Value(O, _T("DefQty")) = 7;
    page.Value(O, _T("UsePosAsDefQty")) = 0;
    page.Value(O, _T("ButtonHilite")) = 1;
    // Both order options are loaded as on, yet their box is disabled and leaving stores 0 for
    // them.
    page.Value(O, _T("IncludeOrders")) = 1;
    page.Value(O, _T("HiliteOrders")) = 1;
    page.Value(O, _T("BuyPrice")) = CString(_T("(Ask)"));
    page.Value(O, _T("BuyInc")) = 0.05;
    page.Value(O, _T("SellPrice")) = CString(_T("(Bid)"));
    page.Value(O, _T("BuyStp")) = 1;
    page.Value(O, _T("OrderBack")) = static_cast<int>(RGB(0, 128, 0));
    page.ServerStops = true;
    Open(L"options-page.png");
    EXPECT_EQ(W(qel::settings::WindowTextOf(Box(2262))), L"7");
    EXPECT_EQ(W(qel::settings::ComboText(Box(1994))), L"All");
    // The price and its increment are kept under two keys but shown as one text, here put together
    // by the same function that the expected value uses.
    EXPECT_EQ(W(qel::settings::WindowTextOf(page.BuyPrice.m_combo)), W(PriceAndIncToStr(_T("(Ask)"), 0.05)));
    // The list begins with an empty entry, so STP is index 1, and that index is what BuyStp holds.
    EXPECT_EQ(Entries(Box(1358)), (std::vector<std::wstring>{L"", L"STP", L"S-STP"}));
    const std::vector<std::wstring> prices{L"(Last)", L"(Bid)", L"(Ask)", L"(MidBA)", L"MKT",
                                           L"MKT CLO", L"PEG", L"(YClo)", L"(OpB)", L"(OpA)"};
    EXPECT_EQ(Entries(page.BuyPrice.m_combo), prices);
    EXPECT_EQ(Entries(page.SellPrice.m_combo), prices);
    EXPECT_EQ(W(qel::settings::ComboText(Box(1358))), L"STP");
    EXPECT_FALSE(Enabled(2034)) << "open orders are not offered";
    EXPECT_TRUE(Enabled(2313)) << "the prefill dialog opens";

    // The blanks around the text must not matter. The position text sets UsePosAsDefQty and leaves
    // the stored quantity at 7 instead of overwriting it.
    Box(2262).SetWindowText(L" (Current Pos) ");
    // The stored highlight is one more than the list index: entry 2 is saved as 3, as the loaded 1
    // showed the first entry.
    Box(1994).SetCurSel(2);
    ASSERT_EQ(Leave(), L"");
    EXPECT_EQ(page.Int(O, _T("UsePosAsDefQty")), 1);
    EXPECT_EQ(page.Int(O, _T("DefQty")), 7) << "kept";
    EXPECT_EQ(page.Int(O, _T("ButtonHilite")), 3) << "\"Single\"";
    EXPECT_EQ(page.Int(O, _T("IncludeOrders")), 0);
    EXPECT_EQ(page.Int(O, _T("HiliteOrders")), 0);
    EXPECT_EQ(W(page.Text(O, _T("BuyPrice"))), L"(Ask)") << "without prefill the prices stay as loaded";
    EXPECT_EQ(page.Int(O, _T("BuyStp")), 1);

    Box(2262).SetWindowText(L"25");
    Box(1994).SetCurSel(-1);
    bool focused = false;
    EXPECT_EQ(Leave(1994, &focused), L"Order Entry Settings - Options: Please select a button highlight style.");
    EXPECT_TRUE(focused);
    Box(1994).SetCurSel(1);
    // With this box on, the route type list needs a choice; the refusal carries the Level II
    // caption although it comes from the same page.
    Check(1613, true);
    Box(1482).SetCurSel(-1);
    EXPECT_EQ(Leave(1482, &focused), L"Order Entry Settings - Level II: Please select single-click route type.");
    EXPECT_TRUE(focused);
    Box(1482).SetCurSel(1);
    EXPECT_TRUE(Enabled(1474)) << "custom routing";

    // Prefill makes the two prices compulsory. The idle step follows because the enabling of the
    // price controls is brought up to date there.
    Check(1355, true);
    Idle();
    page.BuyPrice.m_combo.SetWindowText(L"");
    EXPECT_EQ(Leave(501, &focused), L"Order Entry Settings - Defaults: Please select a default Buy price.");
    EXPECT_TRUE(focused);
    // On leaving, this text is split again: "(Bid)" goes to BuyPrice and -0.1 to BuyInc, with the
    // minus sign kept in the increment.
    page.BuyPrice.m_combo.SetWindowText(L"(Bid) - 0.1");
    page.SellPrice.m_combo.SetWindowText(L"");
    // Sell is checked after Buy, so this refusal appears once the Buy price has been filled in.
    EXPECT_EQ(Leave(), L"Order Entry Settings - Defaults: Please select a default Sell price.");
    page.SellPrice.m_combo.SetWindowText(L"MKT");
    Idle();
    EXPECT_FALSE(page.GetDlgItem(1359)->IsWindowEnabled()) << "no stop type for a keyword";
    ASSERT_EQ(Leave(), L"");
    EXPECT_EQ(page.Int(O, _T("DefQty")), 25);
    EXPECT_EQ(page.Int(O, _T("UsePosAsDefQty")), 0);
    EXPECT_EQ(W(page.Text(O, _T("BuyPrice"))), L"(Bid)");
    EXPECT_DOUBLE_EQ(page.Double(O, _T("BuyInc")), -0.1);
    EXPECT_EQ(W(page.Text(O, _T("SellPrice"))), L"MKT");
    EXPECT_EQ(page.Int(O, _T("SellStp")), -1) << "a stop type list without selection";
    EXPECT_EQ(page.Int(O, _T("RouteType")), 1);
}

TEST_F(MiscPagesTest, OptionsPrefillDialogRefusesAMissingChoiceFirstClearThenTakesTheFive)
{
    COptionsOePg page;
    // -1 is stored for all five keys so that the dialog opens with no choice in any of its lists.
    for (LPCTSTR key : {_T("ClearAction"), _T("AfterAction"), _T("AfterFocus"), _T("PosChg"), _T("SymAcctChg")})
        page.Value(O, key) = -1;
    std::vector<std::wstring> refusals;
    // Runs a testable dialog in place of the given one: the values are copied in, the dialog is
    // worked from onShown while it is modal, and on OK they are copied back to the given dialog,
    // from which the page takes them. On any other result the given values stay untouched.
    page.RunPrefillDialog = [&](COoeMiscDlg& given) {
        CTested<COoeMiscDlg> dialog;
        std::copy(std::begin(given.Values), std::end(given.Values), std::begin(dialog.Values));
        dialog.onShown = [&](CTested<COoeMiscDlg>& d) {
            auto& focus = *static_cast<CComboBox*>(d.GetDlgItem(1453));
            EXPECT_EQ(Entries(focus), (std::vector<std::wstring>{L"Underlying field", L"Price field"}));
            // The first Ok is pressed with nothing chosen and must be refused; the queued answer
            // closes the message box so that the callback can go on.
            qel::gui::QueueMessageBoxAnswer(IDOK);
            d.Ok();
            for (const auto& b : qel::gui::TakeMessageBoxRecords())
                refusals.push_back(W(b.caption) + L": " + W(b.text));
            // The two arrays run in parallel: choices[i] is selected in the list ids[i]. The 3
            // occurs once, so finding it under AfterAction shows that the lists are not mixed up.
            const int choices[5] = {1, 3, 1, 0, 1};
            const UINT ids[5] = {1456, 1451, 1453, 1454, 1455};
            for (int i = 0; i < 5; ++i)
                static_cast<CComboBox*>(d.GetDlgItem(static_cast<int>(ids[i])))->SetCurSel(choices[i]);
            // Every list now has a choice, so this second Ok closes the dialog.
            d.Ok();
        };
        if (dialog.DoModal() != IDOK)
            return false;
        std::copy(std::begin(dialog.Values), std::end(dialog.Values), std::begin(given.Values));
        return true;
    };
    // The page has no window here; EditPrefill works on the stored values alone.
    page.EditPrefill();
    // Must stop the test if nothing was refused, because the next line reads the first element.
    ASSERT_FALSE(refusals.empty());
    EXPECT_EQ(refusals[0], L"Order Entry Settings - Options: Please select 'Clear' action.");
    EXPECT_EQ(page.Int(O, _T("ClearAction")), 1);
    EXPECT_EQ(page.Int(O, _T("AfterAction")), 3);
    EXPECT_EQ(page.Int(O, _T("AfterFocus")), 1);
    EXPECT_EQ(page.Int(O, _T("SymAcctChg")), 1);
}

TEST_F(MiscPagesTest, OptionsStopTypesFollowThePrefillBoxAndThePriceAtTheSheetsIdleStep)
{
    COptionsOePg page;
    Prepare(page, page);
    page.Value(O, _T("DefQty")) = 1;
    page.Value(O, _T("ButtonHilite")) = 1;
    page.Value(O, _T("BuyPrice")) = CString(_T("(Ask)"));
    page.Value(O, _T("SellPrice")) = CString(_T("(Bid)"));
    page.ServerStops = true;
    Open(L"options-page-prefill.png");
    // The stop type is enabled when prefill is on and the price is a quote such as "(Ask) + 0.05".
    // Its selection depends on the price alone: with 2.35 it is cleared to -1 even with prefill
    // off, while "(Ask)" with prefill off keeps 1 in a disabled list.
    const struct {
        const char* what;
        bool prefill;
        const wchar_t* buyPrice;
        bool stopEnabled;
        int stopChoice; // the buy stop type's selection after the idle step
        bool priceEnabled;
    } cases[] = {
        {"prefill on, a quote price", true, L"(Ask) + 0.05", true, 1, true},
        {"prefill off", false, L"(Ask)", false, 1, false},
        {"prefill on, a plain price", true, L"2.35", false, -1, true},
        {"prefill on, no price", true, L"", false, -1, true},
        {"prefill off, a plain price", false, L"2.35", false, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Check(1355, c.prefill);
        page.BuyPrice.m_combo.SetWindowText(c.buyPrice);
        // Selected anew in each case, since an earlier case may have cleared it and a -1 must come
        // from this case's idle step.
        Box(1358).SetCurSel(1);
        Idle();
        EXPECT_EQ(Box(1358).IsWindowEnabled() != FALSE, c.stopEnabled);
        EXPECT_EQ(Box(1358).GetCurSel(), c.stopChoice);
        EXPECT_EQ(page.BuyPrice.m_combo.IsWindowEnabled() != FALSE, c.priceEnabled);
        EXPECT_EQ(Box(1359).IsWindowEnabled() != FALSE, c.prefill) << "the sell price is (Bid)";
    }
    // What is left as the last case left it: no stop type beside 2.35.
    Check(1355, true);
    Idle();
    ASSERT_EQ(Leave(), L"");
    EXPECT_EQ(page.Int(O, _T("BuyStp")), -1);
}

TEST_F(MiscPagesTest, OptionsStopTypesAtRiskLevelLAndTheRouteTable)
{
    // The host is declared before the settings and the page that point to it, so it is destroyed
    // after them.
    CDestHost host({});
    CSettings settings;
    settings.Host = &host;
    COptionsOePg page;
    Prepare(page, page);
    page.Value(O, _T("ButtonHilite")) = 3;
    page.RiskLevel = L'L';
    page.Settings = &settings;
    page.Host = &host;
    settings.OoeRoutes.SetAt(_T("MM1"), _T("CBOE"));
    settings.OoeRoutes.SetAt(_T("MM2"), _T("ISE"));
    // A name with an empty route is skipped on loading: three entries go in and page.Routes holds
    // two.
    settings.OoeRoutes.SetAt(_T("EMPTY"), _T(""));
    page.LoadRoutes();
    EXPECT_EQ(page.Routes.GetCount(), 2);
    Open(L"options-page.png");
    EXPECT_EQ(Entries(Box(1358)), std::vector<std::wstring>{L""}) << "no STP at risk level L";
    // Edits the dialog's route table and returns true for OK, so one route is removed, one added
    // and MM1 left alone.
    page.RunRoutingDialog = [](CCustomRoutingDlg& dialog) {
        EXPECT_EQ(dialog.Instrument, L'O');
        dialog.Routes.RemoveKey(_T("MM2"));
        dialog.Routes.SetAt(_T("MM3"), _T("PHLX"));
        return true;
    };
    // EditRoutes takes over the dialog's table, and SaveRoutes then writes it to the profile and
    // to the settings object.
    page.EditRoutes();
    page.SaveRoutes();
    // The default "<absent>" tells a key that is missing from the profile apart from one stored
    // with an empty value.
    const auto profile = [](LPCTSTR key) {
        return W(GetPrivateProfileString(_T("OES-OoeRoutes"), key, _T("<absent>"), _T(".\\$QelLast.ini")));
    };
    EXPECT_EQ(profile(_T("MM1")), L"CBOE");
    EXPECT_EQ(profile(_T("MM2")), L"<absent>");
    EXPECT_EQ(profile(_T("MM3")), L"PHLX");
    CString route;
    EXPECT_FALSE(settings.OoeRoutes.Lookup(_T("MM2"), route)) << "gone from the settings object at once";
    // The two are MM1 and MM3. Adding the new table to the old one would have left four, with MM2
    // and EMPTY, so the count shows that the table is replaced.
    EXPECT_EQ(settings.OoeRoutes.GetCount(), 2);
}
