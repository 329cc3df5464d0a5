// The "Add/Edit Hot Key" dialog over an open Hot Keys page: the checks of
// OK in their order, the row it writes (algorithmic destinations, upper-case
// preferences, closing sides), the enable and label rules, the lists a
// station gets, add mode adding through the page and edit mode keeping the
// row's id, a typed price, the painted side colours; add-edit-hotkey.png.
#include "../../../framework/controls/ControlsTestSupport.h"
#include "HotkeyDialogTesting.h"
#include "SettingsTestHosts.h"
#include "SheetPageFixture.h"

#include "FrontEnd/Manager/core/app/settings/AddEditHotkeyDlg.h"
#include "FrontEnd/Manager/core/app/settings/HotkeysPage.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/station/StationCfg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Dialog = CTested<CAddEditHotkeyDlg>;

// Bits of the station's Features word. SetUp grants all of them but RepeatRight, which the test of
// the refusals adds for itself, so elsewhere the repeat edit is disabled.
constexpr unsigned AllAccountsRight = 1u << 15, RepeatRight = 1u << 25, SwipeRight = 1u << 17,
                   TrailingRight = 1u << 16, ServerStopRight = 1u << 8, GtcRight = 1u << 5;

// The station, its accounts and destinations.
class CTestHost : public CDestHost {
public:
    // An 'A' marks an algorithmic destination, which the dialog lists with a trailing '*'.
    // OTHERALGO and "*" are here to be left out of that list.
    CTestHost()
        : CDestHost({{"NSDQ", 0, 'E'}, {"ARCA", 0, 'E'}, {"CITADEL", 'A', 'E'}, {"CANTOR", 'A', 'E'},
                     {"OTHERALGO", 'A', 'E'}, {"*", 0, 'E'}}) // OTHERALGO: not a listed broker
    {
        // Put in as ACC2 before ACC1, while the dialog's account list is expected to run ACC1,
        // ACC2.
        for (const wchar_t* name : {L"ACC2", L"ACC1"})
            cache.m_mapAccounts.SetAt(name, new CAcctItem);
    }
    // Hands out the member itself, so a test changes the station's rights by writing to
    // host.station before it opens a dialog.
    const CStationCfg* Station() const override { return &station; }
    bool LoginFlagsBit0() const override { return serverStops; }
    bool Norcastle() const override { return norcastle; }

    CStationCfg station;
    bool serverStops = true, norcastle = false;
};

// Keeps a Hot Keys page open over a test host. The tests run the real dialog modally against that
// page and look at the rows it leaves there.
class AddEditHotkeyDlgTest : public SheetPageFixture {
protected:
    void SetUp() override
    {
        SheetPageFixture::SetUp();
        // The page's settings and the host's rights are all in place before AddPage and OpenPage.
        for (LPCTSTR key : {_T("Enable"), _T("LevelOne")})
            page.Value(_T("OES-HotKeys"), key) = 0;
        page.Value(_T("OES-HotKeys"), _T("Mode")) = 2;
        page.Value(_T("OES-HotKeys"), _T("Override")) = 1;
        host.station.Features = AllAccountsRight | SwipeRight | TrailingRight | ServerStopRight | GtcRight;
        host.station.Features5 = 1u << 7; // stop orders
        page.Host = &host;
        // The two steps of the price box: the tests expect the first from GetIncAmt and the second
        // from GetIncAmtLR, unless a percent base such as (PosAvgPx%) sets both to 0.1.
        page.PriceIncs[0] = 0.01;
        page.PriceIncs[1] = 0.05;
        AddPage(page);
        OpenPage();
    }
    static CComboBox& Box(Dialog& d, UINT id) { return *static_cast<CComboBox*>(d.GetDlgItem(static_cast<int>(id))); }
    // The price combo sits inside the m_price control, so it is reached through the member. Choose
    // and Type therefore treat id 1278 apart from the others.
    static CComboBox& Price(Dialog& d) { return d.m_price.m_combo; }
    static std::wstring Label(Dialog& d, UINT id) { return W(qel::settings::WindowTextOf(*d.GetDlgItem(static_cast<int>(id)))); }
    // Picks a list entry the way a user would. SetCurSel sends no notification, so both messages
    // are sent by hand for the dialog's handlers to run, then the enabling is brought up to date.
    // A missing entry fails the test but returns from this helper alone; the caller goes on.
    static void Choose(Dialog& d, UINT id, const wchar_t* text)
    {
        CComboBox& box = id == 1278 ? Price(d) : Box(d, id);
        const int at = box.FindStringExact(-1, text);
        ASSERT_GE(at, 0) << "no entry " << CStringA(text).GetString() << " in " << id;
        box.SetCurSel(at);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), reinterpret_cast<LPARAM>(box.m_hWnd));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box.m_hWnd));
        d.UpdateControls();
    }
    // Replaces the text of a control. A combo box does not report text set from code as an edit
    // change, so the price handler is called directly. Without it the price types, labels and
    // steps would still belong to the old price.
    static void Type(Dialog& d, UINT id, const wchar_t* text)
    {
        if (id == 1278) {
            Price(d).SetWindowText(text);
            d.OnPriceChange();
        } else {
            d.SetDlgItemText(id, text);
        }
        d.UpdateControls();
    }
    // A valid order: BUY 100 at MKT on F9.
    static void Baseline(Dialog& d)
    {
        // One dialog serves many cases in a row, so each field a case may have spoiled is set
        // again. Controls not named here, such as the increment 1449, keep what the last case left
        // in them.
        Choose(d, 1606, L"BUY");
        Type(d, 1529, L"100");
        // A keyword price also clears the price type, so a "STP LMT" picked by an earlier case
        // does not linger.
        Type(d, 1278, L"MKT");
        // The destination goes back before the preference is emptied, because under an algorithmic
        // destination that box is a list of strategies.
        Choose(d, 1262, L"Default");
        Choose(d, 1260, L"Default");
        Type(d, 1524, L"");
        Type(d, 1142, L"");
        Type(d, 1008, L"Current");
        d.m_stop.m_combo.SetWindowText(L"");
        d.SetDlgItemText(2164, L"1");
        // The low byte of the word is the virtual key, the high byte its modifiers; 0 means F9
        // alone.
        d.Field().SendMessage(HKM_SETHOTKEY, MAKEWORD(VK_F9, 0), 0);
        d.UpdateControls();
    }
    // Presses OK; the box it showed ("" for none) and whether the focus is on
    // (or inside) `focusId`.
    static std::wstring PressOk(Dialog& d, UINT focusId, bool* focused = nullptr)
    {
        // The answer must be waiting before OK is pressed, or a message box would block the test.
        // When no box came up the answer is still queued, so it is cleared before it can answer a
        // later one.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        d.Ok();
        qel::gui::ClearMessageBoxAnswers();
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        if (focused != nullptr) {
            // In a combo box the focus is on the edit inside it, hence the test for a child
            // window. Callers that pass no `focused` may give 0 as the id, as it is not looked up
            // then.
            const HWND focus = ::GetFocus(), control = d.GetDlgItem(static_cast<int>(focusId))->m_hWnd;
            *focused = focus == control || ::IsChild(control, focus);
        }
        return boxes.empty() ? L"" : W(boxes[0].caption) + L": " + W(boxes[0].text);
    }
    // Finds the first row on the key without modifiers, or null. The page owns the row, so the
    // pointer is good as long as the page keeps it.
    const CHotKeyRow* RowOnKey(UINT key) const
    {
        for (const auto& row : page.Rows())
            if (row->Key == key && row->Modifiers == 0)
                return row.get();
        return nullptr;
    }

    // Declared before the page, which holds a pointer to it: members are destroyed in reverse
    // order, so the host outlives the page.
    CTestHost host;
    CHotkeysPage page; // no file: the built-in defaults (F1, F2, F3 order rows)
};

} // namespace

// Each case spoils a valid order in one way and expects one message, the focus on the named
// control and no new row. Where a case breaks two rules at once, the message shows which check
// comes first.
TEST_F(AddEditHotkeyDlgTest, OkChecksEachFieldInOrderAndFocusesIt)
{
    // Without this right the repeat edit is off and its count is not checked, so the cases with 0
    // and 101 would be accepted.
    host.station.Features |= RepeatRight;
    CHotKeyRow* named = nullptr;
    // Gives one of the page's special rows a name, for the case of a name already in use. Key F1
    // needs no such step, as a built-in order row has it.
    for (const auto& row : page.Rows())
        if (row->Kind == CHotKeyRow::SpecialKind && named == nullptr)
            named = row.get();
    ASSERT_NE(named, nullptr);
    named->Name = L"Taken";
    const std::size_t rowsBefore = page.Rows().size();

    struct Case {
        const char* what;
        std::function<void(Dialog&)> change;
        std::wstring message;
        UINT focus;
    };
    // Baseline leaves the account on Default and the price at MKT, and some cases lean on that.
    // "[Best]" with the preference "X" breaks both the preference and the account rule, and the
    // preference is reported; with an empty preference the account is. "75% of BP Left" is refused
    // because of the MKT beside it.
    const Case cases[] = {
        {"a '~' in the name", [](Dialog& d) { Type(d, 1142, L"a~b"); },
         L"A hot key's texts cannot hold '~'.  Please enter a different one.", 1142},
        {"a '~' in the symbol", [](Dialog& d) { Type(d, 1008, L"IB~M"); },
         L"A hot key's texts cannot hold '~'.  Please enter a different one.", 1008},
        {"a '~' in the price", [](Dialog& d) { Type(d, 1278, L"(Bid)~"); },
         L"A hot key's texts cannot hold '~'.  Please enter a different one.", 1278},
        {"'No Delta' off SWIPE", [](Dialog& d) { Type(d, 1278, L" No Delta "); },
         L"'No Delta' is only valid for destination 'SWIPE'.", 1278},
        {"a share of buying power at MKT",
         [](Dialog& d) { Type(d, 1529, L"75% of BP Left"); },
         L"Invalid price for Percent of BP Left.", 1278},
        {"[Best] with a preference, checked before the account",
         [](Dialog& d) { Choose(d, 1262, L"[Best]"); Type(d, 1524, L"X"); },
         L"Preference must be empty when using destination '[Best]'.", 1524},
        {"[Best] on the Default account", [](Dialog& d) { Choose(d, 1262, L"[Best]"); },
         L"Account cannot be 'Default' when using destination '[Best]'.", 1524},
        {"an algorithmic destination without a strategy", [](Dialog& d) { Choose(d, 1262, L"CITADEL*"); },
         L"Strategy required for Algo hotkey.", 1524},
        {"a hyphen in a plain preference", [](Dialog& d) { Type(d, 1524, L"ab-c"); },
         L"Preference can only contain alphanumeric characters.", 1524},
        {"repeat 0", [](Dialog& d) { d.SetDlgItemText(2164, L"0"); },
         L"Repeat count must be between 1 and 100.", 2164},
        {"repeat 101", [](Dialog& d) { d.SetDlgItemText(2164, L"101"); },
         L"Repeat count must be between 1 and 100.", 2164},
        {"no key", [](Dialog& d) { d.Field().SendMessage(HKM_SETHOTKEY, 0, 0); }, L"Please enter a hot key.", 1377},
        {"the key of another row (F1)", [](Dialog& d) { d.Field().SendMessage(HKM_SETHOTKEY, MAKEWORD(VK_F1, 0), 0); },
         L"Proposed hot key already exists or is invalid.  Please enter a different one.", 1377},
        {"the name of another row", [](Dialog& d) { Type(d, 1142, L"Taken"); },
         L"Proposed hot key name already exists.  Please enter a different one.", 1142},
    };
    // A null row opens the dialog in add mode, where OK leaves it open and one dialog can take all
    // the cases.
    Dialog dlg(nullptr, &page);
    // Runs while DoModal is on the stack, so it has to end the dialog itself or DoModal would not
    // return.
    dlg.onShown = [&](Dialog& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Baseline(d);
            c.change(d);
            bool focused = false;
            EXPECT_EQ(PressOk(d, c.focus, &focused), L"Add/Edit Hot Key: " + c.message);
            EXPECT_TRUE(focused) << "the focus is on the offending control";
        }
        EXPECT_EQ(page.Rows().size(), rowsBefore) << "nothing refused was added";
        d.EndDialog(IDCANCEL);
    };
    dlg.DoModal();
}

// Here each case is accepted. `change` edits the baseline order and `check` reads the row that the
// page got from it, so the two halves show how a text on screen becomes a stored value.
TEST_F(AddEditHotkeyDlgTest, WritesTheFieldsAsTheRowStoresThem)
{
    struct Case {
        const char* what;
        std::function<void(Dialog&)> change;
        std::function<void(const CHotKeyRow&)> check;
    };
    const Case cases[] = {
        {"a broker's algorithm: no '*', no currency, display quantity or increment",
         [](Dialog& d) {
             // The '*' belongs to the list entry and marks an algorithm; the row stores CITADEL
             // and sets Algo instead.
             Choose(d, 1262, L"CITADEL*");
             EXPECT_EQ(Label(d, 1028), L"Strategy");
             EXPECT_EQ(Entries(Box(d, 1524)), (std::vector<std::wstring>{L"VWAP", L"TWAP", L"POV", L"ARRIVAL", L"SMART"}));
             EXPECT_FALSE(d.GetDlgItem(1880)->IsWindowEnabled());
             Choose(d, 1524, L"VWAP");
             // The increment is filled in although the row is expected to hold 0, which shows that
             // an algorithmic order drops it.
             d.SetDlgItemText(1449, L"0.05");
         },
         [](const CHotKeyRow& r) {
             EXPECT_EQ(W(r.Dest), L"CITADEL");
             EXPECT_TRUE(r.Algo);
             EXPECT_EQ(W(r.Pref), L"VWAP");
             EXPECT_EQ(W(r.Currency), L"");
             EXPECT_EQ(r.DisplayQty, 0);
             EXPECT_EQ(r.PriceInc, 0);
         }},
        {"a mixed-case strategy is stored upper-cased, a hyphen is allowed",
         [](Dialog& d) { Choose(d, 1262, L"CANTOR*"); Type(d, 1524, L"iSEEK-x"); },
         [](const CHotKeyRow& r) { EXPECT_EQ(W(r.Pref), L"ISEEK-X"); }},
        {"a plain preference is upper-cased",
         [](Dialog& d) { Choose(d, 1262, L"NSDQ"); Type(d, 1524, L"arca"); },
         [](const CHotKeyRow& r) {
             EXPECT_EQ(W(r.Dest), L"NSDQ");
             EXPECT_FALSE(r.Algo);
             EXPECT_EQ(W(r.Pref), L"ARCA");
         }},
        {"a closing side stores quantity 0 whatever the text",
         [](Dialog& d) {
             Choose(d, 1606, L"Close Half");
             EXPECT_FALSE(d.GetDlgItem(1529)->IsWindowEnabled());
             // Text can be set from code in a disabled control, so the row's 0 has to come from
             // the closing side and not from an empty box.
             Type(d, 1529, L"abc");
         },
         [](const CHotKeyRow& r) {
             EXPECT_EQ(r.Qty, 0);
             EXPECT_EQ(r.Action, 8);
         }},
        {"a share of buying power at a base with an offset",
         [](Dialog& d) { Type(d, 1529, L"75% of BP Left"); Type(d, 1278, L"(Last) + .05"); },
         [](const CHotKeyRow& r) {
             // Negative quantities are codes for the named amounts: "75% of BP Left" is -8 and
             // "Half Pos" is -4. The price is split into its base and a signed offset, so "(Last)
             // + .05" becomes "(Last)" and 0.05.
             EXPECT_EQ(r.Qty, -8);
             EXPECT_EQ(W(r.PriceBase), L"(Last)");
             EXPECT_DOUBLE_EQ(r.PriceOffset, 0.05);
         }},
        {"a typed quantity and a stop limit",
         [](Dialog& d) {
             Type(d, 1529, L"500");
             Type(d, 1278, L"(Bid)");
             Choose(d, 1582, L"STP LMT");
             d.m_stop.m_combo.SetWindowText(L"(Ask) - .1");
             d.SetDlgItemText(1449, L"");
         },
         [](const CHotKeyRow& r) {
             // The stop splits like the price, with the sign kept: "(Ask) - .1" gives the base
             // "(Ask)" and the offset -0.1. The range cases further down guard those codes: cut to
             // 32 bits, 4294967295 would become -1 and look like a code, and -4294967290 would
             // become 6. The expected values are INT_MAX and INT_MIN.
             EXPECT_EQ(r.Qty, 500);
             EXPECT_EQ(r.PriceType, GetHotkeyPriceTypeCode(L"STP LMT"));
             EXPECT_EQ(W(r.StopBase), L"(Ask)");
             EXPECT_DOUBLE_EQ(r.StopOffset, -0.1);
             EXPECT_EQ(r.PriceInc, 0) << "an empty increment is 0";
         }},
        {"a quantity that is no number is stored as 0",
         [](Dialog& d) { Type(d, 1529, L"abc"); },
         [](const CHotKeyRow& r) { EXPECT_EQ(r.Qty, 0); }},
        {"a typed quantity keeps its leading number",
         [](Dialog& d) { Type(d, 1529, L"250 lots"); },
         [](const CHotKeyRow& r) { EXPECT_EQ(r.Qty, 250); }},
        {"a quantity past the int range keeps the largest count, not a quantity code",
         [](Dialog& d) { Type(d, 1529, L"4294967295"); },
         [](const CHotKeyRow& r) { EXPECT_EQ(r.Qty, INT_MAX); }},
        {"a negative quantity past the int range keeps the smallest",
         [](Dialog& d) { Type(d, 1529, L"-4294967290"); },
         [](const CHotKeyRow& r) { EXPECT_EQ(r.Qty, INT_MIN); }},
        {"without the repeat right any count passes (the edit is off)",
         [](Dialog& d) {
             // SetUp does not grant RepeatRight, so the 101 that is refused with the right goes
             // through here and is stored as it stands.
             EXPECT_FALSE(d.GetDlgItem(2164)->IsWindowEnabled());
             d.SetDlgItemText(2164, L"101");
         },
         [](const CHotKeyRow& r) { EXPECT_EQ(r.Repeat, 101); }},
    };
    // Accepted rows stay in the page, so each case needs a key of its own. The eleven cases run
    // from F5 to F15, clear of the built-in rows on F1 to F3.
    UINT key = VK_F5;
    Dialog dlg(nullptr, &page);
    dlg.onShown = [&](Dialog& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Baseline(d);
            // Replaces the F9 that Baseline has just set, so it has to come after it.
            d.Field().SendMessage(HKM_SETHOTKEY, MAKEWORD(key, 0), 0);
            c.change(d);
            EXPECT_EQ(PressOk(d, 0), L"");
            const CHotKeyRow* row = RowOnKey(key);
            ASSERT_NE(row, nullptr) << "added through the page";
            EXPECT_EQ(row->Kind, CHotKeyRow::OrderKind);
            c.check(*row);
            ++key;
        }
        d.EndDialog(IDCANCEL);
    };
    dlg.DoModal();
}

// Walks one open dialog through a chain of prices, types, destinations and sides. Each step starts
// from the state the one before it left, so the order of the steps matters.
TEST_F(AddEditHotkeyDlgTest, LabelsAndEnablingFollowPriceAndPriceType)
{
    Dialog dlg(nullptr, &page);
    dlg.onShown = [&](Dialog& d) {
        // The window is shown and painted before it is grabbed, as the picture is taken from what
        // it has drawn.
        d.ShowWindow(SW_SHOW);
        d.UpdateWindow();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(d.m_hWnd, GalleryPath(L"add-edit-hotkey.png")));
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(d.m_hWnd), 0) << "the display shows it as drawn";
        }
        std::cout << "add/edit hot key: " << CStringA(GalleryPath(L"add-edit-hotkey.png")).GetString() << '\n';
        EXPECT_EQ(Label(d, IDOK), L"Add");
        EXPECT_EQ(Label(d, IDCANCEL), L"Close");
        EXPECT_EQ(d.m_sideBack, RGB(0, 0, 255)) << "BUY is blue";

        EXPECT_EQ(W(qel::settings::WindowTextOf(Price(d))), L"Default");
        EXPECT_FALSE(d.GetDlgItem(1582)->IsWindowEnabled()) << "no price type beside \"Default\"";
        Type(d, 1278, L"(Bid)");
        EXPECT_TRUE(d.GetDlgItem(1582)->IsWindowEnabled());
        // A trailing stop gives the stop fields another meaning, so the same controls get new
        // labels.
        Choose(d, 1582, L"T-STP");
        EXPECT_EQ(Label(d, 1324), L"Trail amount:");
        EXPECT_EQ(Label(d, 1328), L"Trail increment:");
        EXPECT_TRUE(d.m_stop.IsWindowEnabled());
        Type(d, 1278, L"MKT");
        EXPECT_EQ(Box(d, 1582).GetCurSel(), -1) << "a keyword clears the price type";
        EXPECT_FALSE(d.m_stop.IsWindowEnabled());

        // PEG uses the price type box for the kind of peg, so its entries are replaced and not
        // added to. Typing "(Ask)" below brings the stop types back.
        Type(d, 1278, L"PEG");
        EXPECT_EQ(Entries(Box(d, 1582)),
            (std::vector<std::wstring>{L"Default", L"Primary", L"Market", L"Mid Market", L"Best"}));
        EXPECT_EQ(Label(d, 1327), L"Peg type:");
        EXPECT_EQ(Label(d, 1328), L"Peg Limit price:");
        EXPECT_TRUE(d.m_stop.IsWindowEnabled());
        Type(d, 1278, L"(Ask)");
        EXPECT_EQ(Entries(Box(d, 1582)),
            (std::vector<std::wstring>{L"", L"STP", L"STP LMT", L"S-STP", L"S-STP LMT", L"T-STP"}));
        EXPECT_EQ(Label(d, 1327), L"Price Type");

        // This is PriceIncs[1] from SetUp. The percent base typed next replaces both steps with
        // 0.1.
        EXPECT_DOUBLE_EQ(d.m_price.m_combo.m_edit.GetIncAmtLR(), 0.05);
        Type(d, 1278, L"(PosAvgPx%) + .5");
        EXPECT_DOUBLE_EQ(d.m_price.m_combo.m_edit.GetIncAmt(), 0.1);
        EXPECT_DOUBLE_EQ(d.m_price.m_combo.m_edit.GetIncAmtLR(), 0.1);

        // SWIPE relabels the stop field as a price delta and turns the price type off, although
        // the price still has a base that would allow one.
        Choose(d, 1262, L"SWIPE");
        EXPECT_EQ(Label(d, 1324), L"Thru price delta:");
        EXPECT_FALSE(d.GetDlgItem(1582)->IsWindowEnabled());

        Choose(d, 1606, L"SELL");
        EXPECT_EQ(d.m_sideBack, RGB(255, 0, 0));
        // "Current" is neither a buy nor a sell, so the box goes back to a neutral dark grey.
        Choose(d, 1606, L"Current");
        EXPECT_EQ(d.m_sideBack, RGB(24, 24, 24));

        // In an ordinary dialog Esc cancels and Space presses a button. Here both must reach the
        // hot key field, since either can be the key a trader wants.
        d.Press(VK_ESCAPE);
        EXPECT_EQ(d.Value(), MAKEWORD(VK_ESCAPE, 0)) << "Esc is the key, the dialog stays";
        EXPECT_TRUE(d.IsWindowVisible());
        d.Press(VK_SPACE);
        EXPECT_EQ(d.Value(), MAKEWORD(VK_SPACE, 0));
        d.EndDialog(IDCANCEL);
    };
    dlg.DoModal();
}

// The lists are read from a fresh dialog for each kind of station, after the host has been
// changed.
TEST_F(AddEditHotkeyDlgTest, TheListsFollowTheStation)
{
    struct Case {
        const char* what;
        unsigned features3;
        wchar_t liteMode;
        bool norcastle;
        std::vector<std::wstring> tifs, priceTypes;
    };
    // The 'L' station needs both the LiteModeFlag bit and the letter in LiteMode, so that case
    // sets the two together. It is left with DAY and S-STP, while the Norcastle brand loses EXT
    // and nothing else.
    const Case cases[] = {
        {"a full station", 0, 0, false,
         {L"", L"Default", L"Current", L"DAY", L"IOC", L"GTC", L"GTX", L"EXT", L"NOW", L"FOK"},
         {L"", L"STP", L"STP LMT", L"S-STP", L"S-STP LMT", L"T-STP"}},
        {"risk level 'L'", CStationCfg::LiteModeFlag, L'L', false, {L"DAY"}, {L"", L"S-STP"}},
        {"the Norcastle brand", 0, 0, true,
         {L"", L"Default", L"Current", L"DAY", L"IOC", L"GTC", L"GTX", L"NOW", L"FOK"},
         {L"", L"STP", L"STP LMT", L"S-STP", L"S-STP LMT", L"T-STP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.station.Features3 = static_cast<unsigned>(c.features3);
        host.station.LiteMode = c.liteMode;
        host.norcastle = c.norcastle;
        Dialog dlg(nullptr, &page);
        dlg.onShown = [&](Dialog& d) {
            EXPECT_EQ(Entries(Box(d, 1317)), c.tifs);
            Type(d, 1278, L"(Bid)");
            EXPECT_EQ(Entries(Box(d, 1582)), c.priceTypes);
            d.EndDialog(IDCANCEL);
        };
        dlg.DoModal();
    }
    // Runs on the host as the last case left it, with the Norcastle brand on. SWIPE is not among
    // the destinations given to the host's constructor, yet it is expected in the list.
    Dialog dlg(nullptr, &page);
    dlg.onShown = [&](Dialog& d) {
        EXPECT_EQ(Entries(Box(d, 1262)), (std::vector<std::wstring>{L"", L"Default", L"Current", L"ARCA", L"CANTOR*",
                                             L"CITADEL*", L"NSDQ", L"SWIPE", L"[Best]"}))
            << "listed brokers only, no \"*\", \"[Best]\" last";
        EXPECT_EQ(Entries(Box(d, 1260)), (std::vector<std::wstring>{L"", L"Default", L"Current", L"ACC1", L"ACC2"}));
        d.EndDialog(IDCANCEL);
    };
    dlg.DoModal();
}

// Goes through add, cancel and edit on one row: the first dialog makes the row on F9 and the two
// that follow open that same row.
TEST_F(AddEditHotkeyDlgTest, AddRefusesTheSameKeyTwiceAndEditKeepsTheRowsId)
{
    const std::size_t before = page.Rows().size();
    Dialog add(nullptr, &page);
    std::vector<std::wstring> answers;
    add.onShown = [&](Dialog& d) {
        Baseline(d);
        answers.push_back(PressOk(d, 0));
        // The first press added the row and left the dialog open, so the unchanged F9 now belongs
        // to another row and is refused.
        answers.push_back(PressOk(d, 0));
        d.EndDialog(IDCANCEL);
    };
    add.DoModal();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], L"");
    EXPECT_EQ(answers[1], L"Add/Edit Hot Key: Proposed hot key already exists or is invalid.  Please enter a different one.");
    EXPECT_EQ(page.Rows().size(), before + 1);

    // RowOnKey gives a const row, but the test has to plant an id, a name and a reserved field to
    // see whether editing keeps them.
    CHotKeyRow* row = const_cast<CHotKeyRow*>(RowOnKey(VK_F9));
    ASSERT_NE(row, nullptr);
    row->Id = 11042;
    row->Name = L"Mine";
    row->Reserved16 = 7;
    // Cancel leaves the row as it was.
    Dialog cancelled(row, &page);
    cancelled.onShown = [](Dialog& d) {
        Type(d, 1529, L"300");
        d.EndDialog(IDCANCEL);
    };
    cancelled.DoModal();
    EXPECT_EQ(row->Qty, 100);
    // OK with its own key and name passes both uniqueness checks.
    Dialog edit(row, &page);
    edit.onShown = [](Dialog& d) {
        EXPECT_EQ(Label(d, IDOK), L"OK");
        EXPECT_EQ(W(qel::settings::WindowTextOf(Box(d, 1529))), L"100");
        EXPECT_EQ(W(qel::settings::WindowTextOf(Box(d, 1142))), L"Mine");
        Type(d, 1529, L"Half Pos");
        // In edit mode OK closes the dialog itself, so EndDialog is not needed and DoModal returns
        // IDOK.
        d.Ok();
    };
    EXPECT_EQ(edit.DoModal(), IDOK);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    EXPECT_EQ(row->Qty, -4);
    EXPECT_EQ(row->Id, 11042);
    EXPECT_EQ(row->Reserved16, 7) << "fields the dialog does not show are kept";
}

// The price typed key by key, as a trader types it: a number typed over a
// pick from the list refills the price types and sets the spin steps again,
// as a pick does.
TEST_F(AddEditHotkeyDlgTest, TypingAPriceRefillsThePriceTypesAndTheSteps)
{
    // Uses keystrokes where the other tests set texts, so the notifications come from the controls
    // and not from the Choose and Type helpers.
    Dialog dlg(nullptr, &page);
    dlg.onShown = [&](Dialog& d) {
        d.ShowWindow(SW_SHOW);
        CPriceEdit& edit = d.m_price.m_combo.m_edit;
        edit.SetFocus();
        // Keys go to the focused window, so nothing is typed until the edit has the focus in the
        // active dialog. The focus is asked for again on each round, as it can be lost while the
        // window comes up.
        ASSERT_TRUE(qel::gui::PumpUntil(
            [&] {
                if (::GetFocus() != edit.m_hWnd)
                    edit.SetFocus();
                return ::GetFocus() == edit.m_hWnd && ::GetActiveWindow() == d.m_hWnd;
            },
            10000));
        // Through the X server where there is one, else to the focused edit.
        const auto type = [](const char* keys) {
            // Sends one character at a time. The full stop needs a name or key code of its own;
            // for letters and digits the virtual key is the upper-case character, so 'p' is sent
            // as 'P' with the text "p".
            for (const char* at = keys; *at != 0; ++at) {
                const char name[2] = {*at, 0};
                if (qel::gui::CanTypeOnDisplay()) {
                    ASSERT_TRUE(qel::gui::PressKeysOnDisplay(*at == '.' ? "period" : name));
                } else {
                    const wchar_t one[2] = {static_cast<wchar_t>(*at), 0};
                    qel::gui::SimulateKeyStroke(*at == '.' ? VK_DECIMAL : static_cast<UINT>(std::toupper(*at)), 0, one);
                }
            }
        };
        // Waits up to five seconds for the text, since real keystrokes arrive through the message
        // queue and not before the call returns.
        const auto shows = [&](const wchar_t* text) {
            return qel::gui::PumpUntil([&] { return W(qel::settings::WindowTextOf(Price(d))) == text; }, 5000) != FALSE;
        };
        const std::vector<std::wstring> pegTypes{L"Default", L"Primary", L"Market", L"Mid Market", L"Best"},
            stopTypes{L"", L"STP", L"STP LMT", L"S-STP", L"S-STP LMT", L"T-STP"};
        type("p"); // the key of "PEG"
        ASSERT_TRUE(shows(L"PEG"));
        EXPECT_TRUE(qel::gui::PumpUntil([&] { return Entries(Box(d, 1582)) == pegTypes; }, 5000));
        type("1.25");
        ASSERT_TRUE(shows(L"1.25"));
        EXPECT_TRUE(qel::gui::PumpUntil([&] { return Entries(Box(d, 1582)) == stopTypes; }, 5000))
            << "a typed number has the stop types again";

        // Picking the percent base sets both steps to 0.1, so the 0.01 and 0.05 expected after
        // typing "5" can only come from a new calculation.
        Choose(d, 1278, L"(PosAvgPx%)");
        EXPECT_DOUBLE_EQ(edit.GetIncAmtLR(), 0.1);
        type("5");
        ASSERT_TRUE(shows(L"5"));
        EXPECT_TRUE(qel::gui::PumpUntil([&] { return edit.GetIncAmt() == 0.01 && edit.GetIncAmtLR() == 0.05; }, 5000))
            << "a number typed over (PosAvgPx%) steps by the price increments again";
        d.EndDialog(IDCANCEL);
    };
    dlg.DoModal();
}

// Each control is the program's own kind, and the quantity box steps with
// the mouse wheel; the stepped count is what the row keeps.
TEST_F(AddEditHotkeyDlgTest, TheControlsAreTheProgramsOwnAndTheWheelStepsTheQuantity)
{
    Dialog dlg(nullptr, &page);
    dlg.onShown = [&](Dialog& d) {
        // Looks for a window object that is attached for good. A control nobody subclassed has
        // none, which gives null, and then the dynamic_cast below fails as it should.
        const auto permanent = [&](UINT id) { return CWnd::FromHandlePermanent(d.GetDlgItem(static_cast<int>(id))->m_hWnd); };
        const std::pair<UINT, std::function<bool(CWnd*)>> kinds[] = {
            {1606, [](CWnd* w) { return dynamic_cast<CBuySellCombo*>(w) != nullptr; }},
            {1529, [](CWnd* w) { return dynamic_cast<CQtyCombo*>(w) != nullptr; }},
            {1008, [](CWnd* w) { return dynamic_cast<CSymbolCombo*>(w) != nullptr; }},
            {1260, [](CWnd* w) { return dynamic_cast<CQelCombo*>(w) != nullptr; }},
            {1262, [](CWnd* w) { return dynamic_cast<CDestCombo*>(w) != nullptr; }},
            {1317, [](CWnd* w) { return dynamic_cast<CTifCombo*>(w) != nullptr; }},
            {1161, [](CWnd* w) { return dynamic_cast<CCurrencyCombo*>(w) != nullptr; }},
            {1880, [](CWnd* w) { return dynamic_cast<CQelCombo*>(w) != nullptr; }},
            {1582, [](CWnd* w) { return dynamic_cast<CTypeCombo*>(w) != nullptr; }},
            {1449, [](CWnd* w) { return dynamic_cast<CDoubleEdit*>(w) != nullptr; }},
            {1524, [](CWnd* w) { return dynamic_cast<CUpperCombo*>(w) != nullptr; }},
            {1418, [](CWnd* w) { return dynamic_cast<CQelCombo*>(w) != nullptr; }},
            {2164, [](CWnd* w) { return dynamic_cast<CQelEdit*>(w) != nullptr; }},
            {1142, [](CWnd* w) { return dynamic_cast<CQelEdit*>(w) != nullptr; }},
        };
        for (const auto& [id, isKind] : kinds)
            EXPECT_TRUE(isKind(permanent(id))) << "control " << id;

        Baseline(d);
        d.Field().SendMessage(HKM_SETHOTKEY, MAKEWORD(VK_F6, 0), 0);
        d.ShowWindow(SW_SHOW);
        CQtyCombo& qty = d.m_qty;
        // The combo's inner edit is attached after the combo itself, so the test waits for its
        // handle before using it.
        ASSERT_TRUE(qel::gui::PumpUntil([&] { return qty.m_edit.m_hWnd != nullptr; }, 5000)) << "the edit part is taken over";
        // The wheel goes to the focused control, as the system sends it.
        ASSERT_TRUE(qel::gui::PumpUntil(
            [&] {
                if (::GetFocus() != qty.m_edit.m_hWnd)
                    qty.m_edit.SetFocus();
                return ::GetFocus() == qty.m_edit.m_hWnd && ::GetActiveWindow() == d.m_hWnd;
            },
            10000));
        CRect field;
        qty.m_edit.GetWindowRect(&field);
        qel::gui::SimulateWheel(field.CenterPoint(), WHEEL_DELTA);
        // Baseline put 100 in the box, and one notch of WHEEL_DELTA makes it 200. The row is
        // checked below as well, so the count on screen and the stored one have to agree.
        ASSERT_TRUE(qel::gui::PumpUntil([&] { return W(qel::settings::WindowTextOf(qty)) == L"200"; }, 5000))
            << "one notch up adds the step of 100";
        EXPECT_EQ(PressOk(d, 0), L"");
        const CHotKeyRow* row = RowOnKey(VK_F6);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Qty, 200);
        d.EndDialog(IDCANCEL);
    };
    dlg.DoModal();
}

// The side picked with the arrow keys repaints the side box in the side's
// colours: blue for BUY, red for SELL.
TEST_F(AddEditHotkeyDlgTest, ASidePickedWithTheKeysIsPaintedInItsColours)
{
    // Checks the pixels on the screen and not m_sideBack, so a colour that is set but not
    // repainted would fail here.
    Dialog dlg(nullptr, &page);
    dlg.onShown = [&](Dialog& d) {
        d.ShowWindow(SW_SHOW);
        d.m_side.SetFocus();
        ASSERT_TRUE(qel::gui::PumpUntil(
            [&] {
                if (::GetFocus() != d.m_side.m_hWnd)
                    d.m_side.SetFocus();
                return ::GetFocus() == d.m_side.m_hWnd && ::GetActiveWindow() == d.m_hWnd;
            },
            10000));
        // A good part of the box (round the focused text) is painted in the side's colour.
        const auto painted = [&](COLORREF colour) {
            // More than a quarter of the box has to have the colour. A box of 100 by 20 has 2000
            // pixels and needs at least 501, which leaves room for the text, the border and the
            // arrow.
            const qel::gui::CWindowImage image = qel::gui::GrabWindow(d.m_side.m_hWnd, TRUE);
            const RECT all{0, 0, image.Width(), image.Height()};
            return image.CountPixels(all, colour) * 4 > image.Width() * image.Height();
        };
        EXPECT_TRUE(qel::gui::PumpUntil([&] { return painted(RGB(0, 0, 255)); }, 5000)) << "BUY is blue";
        if (qel::gui::CanTypeOnDisplay())
            ASSERT_TRUE(qel::gui::PressKeysOnDisplay("Down"));
        else
            qel::gui::SimulateKeyStroke(VK_DOWN);
        // Waits for the new text first, so a red that does not come is a painting matter and not a
        // key that went astray.
        ASSERT_TRUE(qel::gui::PumpUntil([&] { return qel::settings::ComboText(d.m_side) == L"SELL"; }, 5000));
        EXPECT_TRUE(qel::gui::PumpUntil([&] { return painted(RGB(255, 0, 0)); }, 5000)) << "SELL is red";
        d.EndDialog(IDCANCEL);
    };
    dlg.DoModal();
}
