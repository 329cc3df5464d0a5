// The Level I form's lists: the destinations, prices, price types and
// times in force its boxes offer by the station's rights and the settings,
// the tab order, and the form's reactions that depend on its full controls.
#include "LevelOneFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneDefaults.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneLists.h"

#include <algorithm>

namespace {

// Compares whole strings with case, so "STP" is not found by "STP LMT". It is used where only
// presence matters; checks of order compare whole vectors or look at back().
bool Has(const std::vector<CString>& list, LPCTSTR text)
{
    return std::find(list.begin(), list.end(), CString(text)) != list.end();
}

// Every price word enabled at once, so a word absent from a result was held back by the rights.
// MTL and CLO are the two that depend on the station byte.
const std::vector<CString> AllPrices = {_T("(Last)"), _T("(Bid)"), _T("(Ask)"), _T("MKT"), _T("MKT CLO"), _T("PEG"),
                                        _T("(YClo)"), _T("(OpB)"), _T("(OpA)"), _T("MTL"), _T("CLO")};
// "None" is not listed here: the price type lists gain it by themselves, as their last entry.
const std::vector<CString> AllTypes = {_T("STP"), _T("STP LMT"), _T("CLO"), _T("S-STP"), _T("S-STP LMT"), _T("T-STP")};

TEST(LevelOneLists, DestinationsFollowTheSymbolsRegionTheRecordAndTheRights)
{
    // One record per rule, each differing from a plain entry in name, instrument, kind, region or
    // the enabled flag. ARCA's instrument 'X' is accepted like 'E', while OPTX's 'O' is not.
    const std::vector<LevelOneDestRecord> records = {
        {_T("NSDQ"), 'E', 'P', 1, true},  {_T("XEUR"), 'E', 'P', 2, true}, {_T("ARCA"), 'X', 'P', 1, true},
        {_T("OPTX"), 'O', 'P', 1, true},  {_T("*"), 'E', 'P', 1, true},    {_T("ALGO"), 'E', 'A', 1, true},
        {_T("OFFD"), 'E', 'P', 1, false}, {CString(), 'E', 'P', 1, true},
    };
    LevelOneListRights rights;
    // The same list goes into all three calls, yet "[Spread]" shows up only in the last, once the
    // rights are set.
    const std::vector<CString> lists = {_T("[Spread]")};
    EXPECT_EQ(LevelOneDestinationChoices(records, 1, lists, rights),
              (std::vector<CString>{_T("NSDQ"), _T("ARCA")}))
        << "region 2 left out for a region-1 symbol; options, '*', kind A, disabled and empty never";
    EXPECT_EQ(LevelOneDestinationChoices(records, -1, lists, rights),
              (std::vector<CString>{_T("NSDQ"), _T("XEUR"), _T("ARCA")}))
        << "regions off";
    rights.Features = 0x20000;
    rights.Features2 = 0x1;
    // Region 2 leaves XEUR alone of the three usable records. The extra entries follow the
    // destinations: first the list, then SWIPE.
    EXPECT_EQ(LevelOneDestinationChoices(records, 2, lists, rights),
              (std::vector<CString>{_T("XEUR"), _T("[Spread]"), _T("SWIPE")}));
}

TEST(LevelOneLists, SmartSwipeAloneOffersSwipeAndNoDelta)
{
    LevelOneListRights rights;
    // With no records and no lists, SWIPE can come from nothing but the rights.
    EXPECT_FALSE(Has(LevelOneDestinationChoices({}, -1, {}, rights), _T("SWIPE")));
    EXPECT_FALSE(Has(LevelOnePriceChoices(AllPrices, rights), _T("No Delta")));
    rights.Features = 0x20000;
    EXPECT_TRUE(Has(LevelOneDestinationChoices({}, -1, {}, rights), _T("SWIPE")));
    // "No Delta" goes behind all the price words, even those the settings enable last.
    EXPECT_EQ(LevelOnePriceChoices(AllPrices, rights).back(), CString(_T("No Delta")));
}

TEST(LevelOneLists, PriceWordsAreTheEnabledOnesInTheirOrder)
{
    LevelOneListRights rights;
    const std::vector<CString> enabled = {_T("PEG"), _T("(Bid)"), _T("MTL"), _T("(OpA)")};
    // The enabled list is deliberately out of order: it acts as a filter, and the result's order
    // is the function's own. PEG, (Bid), MTL, (OpA) gives (Bid), PEG, (OpA); MTL drops out
    // although enabled, because the station byte lacks 0x8.
    EXPECT_EQ(LevelOnePriceChoices(enabled, rights), (std::vector<CString>{_T("(Bid)"), _T("PEG"), _T("(OpA)")}));
    rights.StationByte = 0x8;
    EXPECT_EQ(LevelOnePriceChoices(AllPrices, rights).back(), CString(_T("CLO")));
    EXPECT_TRUE(Has(LevelOnePriceChoices(AllPrices, rights), _T("MTL")));
}

TEST(LevelOneLists, ALimitedStationOffersDayAndAtMostServerStops)
{
    LevelOneListRights rights;
    rights.Limited = true;
    const std::vector<CString> tifs = {_T("DAY"), _T("GTC"), _T("IOC")};
    EXPECT_EQ(LevelOneTifChoices(tifs, {_T("GTD")}, rights), (std::vector<CString>{_T("DAY")}));
    // Being limited overrides the settings: all six types are enabled, but only "None" is left.
    EXPECT_EQ(LevelOnePriceTypeChoices(AllTypes, rights), (std::vector<CString>{_T("None")}));
    rights.Features = 0x100;
    rights.LoginFlagBit0 = true;
    // Even with the right and the login flag a limited station gets plain S-STP, not S-STP LMT.
    EXPECT_EQ(LevelOnePriceTypeChoices(AllTypes, rights), (std::vector<CString>{_T("S-STP"), _T("None")}));

    rights.Limited = false;
    rights.Features = 0x100 | 0x10000;
    // Only STP LMT is enabled, yet the two server stops and T-STP are offered: these come from the
    // rights, not from the enabled list. STP and CLO stay out because they are not enabled.
    EXPECT_EQ(LevelOnePriceTypeChoices({_T("STP LMT")}, rights),
              (std::vector<CString>{_T("STP LMT"), _T("S-STP"), _T("S-STP LMT"), _T("T-STP"), _T("None")}));
    rights.LoginFlagBit0 = false;
    EXPECT_FALSE(Has(LevelOnePriceTypeChoices(AllTypes, rights), _T("S-STP"))) << "server stops need the login flag";
    EXPECT_EQ(LevelOneTifChoices(tifs, {_T("GTD")}, rights), tifs) << "GTD needs the station byte";
    rights.StationByte = 0x8;
    EXPECT_EQ(LevelOneTifChoices(tifs, {_T("GTD")}, rights).back(), CString(_T("GTD")));
    EXPECT_EQ(LevelOneTifChoices(tifs, {}, rights), tifs) << "GTD must be enabled too";
}

TEST(LevelOneLists, FunariStandsBeforeNoneOnlyForJapaneseSymbols)
{
    std::vector<CString> types = {_T("STP"), _T("None")};
    LevelOneUpdateFunari(types, true);
    EXPECT_EQ(types, (std::vector<CString>{_T("STP"), _T("FUNARI"), _T("None")}));
    // A second call with the same answer must not add a second entry, as the function edits the
    // list in place and may be called for one symbol after another.
    LevelOneUpdateFunari(types, true);
    EXPECT_EQ(std::count(types.begin(), types.end(), CString(_T("FUNARI"))), 1);
    LevelOneUpdateFunari(types, false);
    EXPECT_EQ(types, (std::vector<CString>{_T("STP"), _T("None")}));
    std::vector<CString> noNone = {_T("STP")};
    LevelOneUpdateFunari(noNone, true);
    EXPECT_EQ(noNone.back(), CString(_T("FUNARI"))) << "appended without None";
}

TEST(LevelOneLists, TheTabSequenceSkipsFreePairsAndMissingControls)
{
    int table[30][2];
    // A pair of -1 marks a free place; filling all 30 first keeps the unset rows out of the
    // result.
    for (auto& pair : table)
        pair[0] = pair[1] = -1;
    // Each pair is a control index and a tab stop flag. (-1, 1) is free, (7, 1) names a control
    // the form lacks, and (3, -1) has no flag, so these three are skipped. (0, 0) stays, with its
    // stop off. A free pair in the middle does not end the walk: (2, 1) behind it still counts.
    const int pairs[][2] = {{1, 1}, {-1, 1}, {7, 1}, {0, 0}, {3, -1}, {2, 1}};
    for (std::size_t i = 0; i < std::size(pairs); ++i) {
        table[i][0] = pairs[i][0];
        table[i][1] = pairs[i][1];
    }
    // Tells which control indexes exist on the form: 0 to 5, 11 and 12.
    const auto compact = [](int index) { return index <= 5 || index == 11 || index == 12; };
    EXPECT_EQ(LevelOneTabSequence(table, compact),
              (std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, true}}));
}

// ---------------------------------------------------------- on the window

TEST_F(LevelOneFormTest, TheFormsBoxesFollowTheSymbolAndTheTabOrderFocusesTheQuantity)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CWnd* form = frame->Form();
    CComboBox* dests = Box(form, IDC_L1_DEST);
    ASSERT_NE(dests, nullptr);
    ASSERT_TRUE(LoadSymbol(*frame, _T("MSFT"))) << H.LogText();

    // The records as the destination list leaves them in the cache.
    for (const char* name : {"NSDQ", "ARCA"}) {
        auto record = std::make_unique<CPropDestItemEx>();
        record->Dest = name;
        record->Instrument = 'E';
        // release() gives the record up to the cache's list; the test must not delete it
        // afterwards.
        H.Global->Cache.m_listPropDest.AddTail(record.release());
    }
    // The destination box is a drop list: its text is the selected item.
    frame->FillDestinationBox(CString());
    // Checked before selecting, since SetCurSel(-1) would clear the selection and the later check
    // of the kept text would compare -1 with -1.
    ASSERT_GE(dests->FindStringExact(-1, _T("ARCA")), 0);
    dests->SetCurSel(dests->FindStringExact(-1, _T("ARCA")));
    H.Global->StationCfg.Features |= 0x20000u;
    frame->FillDestinationBox(CString());
    const std::vector<CString> offered = Items(*dests);
    EXPECT_TRUE(Has(offered, _T("NSDQ")) && Has(offered, _T("ARCA")) && Has(offered, _T("SWIPE")))
        << ::testing::PrintToString(offered.size());
    EXPECT_FALSE(Has(offered, _T("*")));
    // The index is looked up again because a refill can move ARCA to another position; the text is
    // what must survive.
    EXPECT_EQ(dests->GetCurSel(), dests->FindStringExact(-1, _T("ARCA"))) << "the kept text is selected again";
    H.Global->StationCfg.Features &= ~0x20000u;
    frame->FillDestinationBox(CString());
    EXPECT_FALSE(Has(Items(*dests), _T("SWIPE")));

    // The account box holds the trader's accounts and keeps its text.
    CComboBox* accounts = Box(form, IDC_L1_ACCOUNT);
    ASSERT_NE(accounts, nullptr);
    accounts->SetWindowText(_T("DEMO-A2"));
    frame->FillAccountBox();
    EXPECT_TRUE(Has(Items(*accounts), _T("DEMO-A1")));
    CString kept;
    accounts->GetWindowText(kept);
    EXPECT_EQ(kept, CString(_T("DEMO-A2")));

    // A tab order whose first pair is (1, 1) focuses the quantity after a
    // settings change.
    frame->ShowWindow(SW_SHOW);
    // A reference to the live settings, so the pairs written below are in place when
    // OnSettingsChanged runs.
    int (&table)[30][2] = H.Global->Settings.LevelOneTabOrder;
    for (auto& pair : table)
        pair[0] = pair[1] = -1;
    const int pairs[][2] = {{1, 1}, {0, 1}, {2, 1}, {3, 1}, {11, 1}};
    for (std::size_t i = 0; i < std::size(pairs); ++i) {
        table[i][0] = pairs[i][0];
        table[i][1] = pairs[i][1];
    }
    // Counted before the settings change, so that the requests made while the symbol was loaded
    // cannot satisfy the wait below.
    const std::size_t asked = QuoteRequests().size();
    frame->OnSettingsChanged(nullptr, 0);
    auto* levelOne = frame->Form();
    CWnd* focus = CWnd::GetFocus();
    // The focus may rest on a window inside the quantity control, so its children count too.
    // GetFocus returns null when no window of this thread has the focus.
    EXPECT_TRUE(focus == &levelOne->m_qty || (focus != nullptr && levelOne->m_qty.IsChild(focus)));
    // The second number of the pair (1, 1) is the tab stop flag, seen here as the window style.
    EXPECT_NE(levelOne->m_qty.GetStyle() & WS_TABSTOP, 0u);

    // The quote is asked for again, its snapshot with it (the cache keeps
    // the symbol while it is asked for again, so no withdrawal reaches the
    // server).
    const std::string again = std::string(CStringA(frame->Row().Symbol).GetString()) + "@* 1 1";
    // Other requests (the main window's fundamentals) may come between.
    const auto askedAgain = [&] {
        // Fetched anew on each call, since the list grows while messages are pumped. rfind with
        // position 0 tests for a prefix, so whatever follows in the request does not matter.
        const auto requests = QuoteRequests();
        for (std::size_t i = asked; i < requests.size(); ++i)
            if (requests[i].rfind(again, 0) == 0)
                return true;
        return false;
    };
    EXPECT_TRUE(H.PumpUntil(askedAgain)) << H.LogText();
}

TEST_F(LevelOneFormTest, ANewDestinationListRefillsTheBoxAndPrefillsTheDefaultDestination)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(LoadSymbol(*frame, _T("MSFT"))) << H.LogText();
    for (const char* name : {"NSDQ", "ARCA", "NYSE"})
        levelone_test::DestRecord(*H.Global, name, name);
    CComboBox* dests = Box(frame->Form(), IDC_L1_DEST);
    ASSERT_NE(dests, nullptr);
    frame->FillDestinationBox(CString());
    // NYSE differs from the default set later, so a kept text and a prefilled default can be told
    // apart.
    dests->SetCurSel(dests->FindStringExact(-1, _T("NYSE")));
    ASSERT_GE(dests->GetCurSel(), 0);

    // Before a symbol is applied only the list changes: the text is kept.
    frame->SymbolSet = false;
    // The record is put in the cache before the broadcast, because the refill it sets off has to
    // find ZNEW there.
    levelone_test::DestRecord(*H.Global, "ZNEW", "ZNEW");
    H.Global->Services.BroadcastDestinationsChanged();
    EXPECT_TRUE(Has(Items(*dests), _T("ZNEW")));
    EXPECT_EQ(dests->GetCurSel(), dests->FindStringExact(-1, _T("NYSE")));

    // With a symbol the window's default destination is selected again.
    frame->SymbolSet = true;
    // The box still shows NYSE at this point, so ARCA can be selected only by way of the default.
    frame->DefDest = _T("ARCA");
    levelone_test::DestRecord(*H.Global, "ZTWO", "ZTWO");
    H.Global->Services.BroadcastDestinationsChanged();
    EXPECT_TRUE(Has(Items(*dests), _T("ZTWO")));
    EXPECT_EQ(dests->GetCurSel(), dests->FindStringExact(-1, _T("ARCA")));
}

TEST_F(LevelOneFormTest, TheFormsReactionsThatNeedTheirFullControls)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(LoadSymbol(*frame, _T("MSFT"))) << H.LogText();
    CLevelOneForm* compact = frame->Form();
    ASSERT_NE(LevelOneFormControl(compact, IDC_L1_DEST), nullptr);

    // A destination whose local record holds all-or-none (tag 5 = -1)
    // opens the extended form with AON ticked.
    auto record = std::make_unique<CPropDestItemEx>();
    record->Dest = "AONX";
    record->Instrument = 'E';
    record->MinQty = -1;
    H.Global->Cache.m_listPropDest.AddTail(record.release());
    frame->FillDestinationBox(CString());
    ASSERT_TRUE(SelectLevelOneComboText(compact, IDC_L1_DEST, _T("AONX")));
    // Windows sends CBN_SELCHANGE for a user's choice, not for a selection set by code, so the
    // test sends the notification itself: control ID in the low word, code in the high word, the
    // box's handle in lParam.
    compact->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_L1_DEST, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(LevelOneFormControl(compact, IDC_L1_DEST)->GetSafeHwnd()));
    ASSERT_TRUE(H.PumpUntil([&] { return dynamic_cast<CLevelOneViewEx*>(frame->Form()) != nullptr; }));
    // The frame now has a different form object, so it is asked for the form again; the pointer in
    // compact no longer stands for the current one.
    CWnd* extended = frame->Form();
    EXPECT_TRUE(LevelOneCheckBox(extended, IDC_L1_AON));

    // "&Quick" is greyed while DNI is ticked.
    struct Probe : CCmdUI {
        bool enabled = true;
        void Enable(BOOL on) override { enabled = on != FALSE; }
    } probe;
    probe.m_nID = 32778;
    auto* dni = dynamic_cast<CButton*>(LevelOneFormControl(extended, IDC_L1_DNI));
    ASSERT_NE(dni, nullptr);
    dni->SetCheck(BST_CHECKED);
    // FALSE tells DoUpdate not to disable a command that has no handler; the greying can therefore
    // come only from the form's own handler. SetCheck sends no click, so that handler has to read
    // the box's state at this moment.
    probe.DoUpdate(extended, FALSE);
    EXPECT_FALSE(probe.enabled) << "DNI ticked";
    dni->SetCheck(BST_UNCHECKED);

    // Backspace empties the symbol field.
    CLevelOneForm* form = frame->Form();
    form->SetSymbolText(_T("ABC"), false);
    form->m_symbol.SetFocus();
    MSG key{};
    key.hwnd = form->m_symbol.m_edit.GetSafeHwnd();
    key.message = WM_KEYDOWN;
    key.wParam = VK_BACK;
    // The key is passed to PreTranslateMessage directly and never dispatched, so the edit control
    // does not see it. An ordinary backspace would leave "AB"; here a single key clears all of
    // "ABC".
    form->PreTranslateMessage(&key);
    EXPECT_EQ(form->GetSymbolText(), CString());
}

} // namespace
