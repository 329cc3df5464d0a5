/*
 * Checks what the trading combos list, how keys choose an entry or complete a typed name, and
 * which notifications reach the parent. The lists come either from fixed words, by Fill with
 * flags, or from a decoded server reply handed to Fill. The drop-down lists map a key to a word or
 * join keys to a prefix; the combos with an edit part complete the text instead, once that part
 * has been taken over by m_edit. The tests share the fixture's parent and its posted record, which
 * is cleared after setting up and before the keys under test.
 */
#include "TradingFieldsTestSupport.h"

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "Platform/Core/Time.h"

namespace {

// No selection gives (none), which keeps it apart from a selected entry with an empty text.
std::wstring Selected(CComboBox& combo)
{
    const int at = combo.GetCurSel();
    if (at < 0)
        return L"(none)";
    CString text;
    combo.GetLBText(at, text);
    return W(text);
}

// The clock for the type-ahead test. It stands still unless the test moves it, so the one-second
// limit can be met to the millisecond. It is at file level because Ticks is passed by address and
// cannot capture a local variable.
DWORD g_ticks = 0;
DWORD Ticks() { return g_ticks; }

using TradingCombosTest = TradingFieldsTest;

} // namespace

TEST_F(TradingCombosTest, FillListsTheTradingWordsInTheirOrder)
{
    CBuySellCombo sides;
    CBotSoldCombo trades;
    CTypeCombo types;
    CTifCombo tifs;
    MakeCombo(sides, CBS_DROPDOWNLIST, 201);
    MakeCombo(trades, CBS_DROPDOWNLIST, 202);
    MakeCombo(types, CBS_DROPDOWNLIST, 203);
    MakeCombo(tifs, CBS_DROPDOWNLIST, 204);
    using List = std::vector<std::wstring>;
    // Fill replaces the list, so the calls on one combo do not pile up. Without the first flag the
    // other two change nothing; with it alone only SSHRT EX is added.
    sides.Fill(false, true, true);
    EXPECT_EQ(Entries(sides), (List{L"BUY", L"SELL", L"SSHRT"})) << "the flags need extended";
    sides.Fill(true, false, false);
    EXPECT_EQ(Entries(sides), (List{L"BUY", L"SELL", L"SSHRT", L"SSHRT EX"}));
    sides.Fill(true, true, true);
    EXPECT_EQ(Entries(sides), (List{L"BUY", L"SELL", L"SSHRT", L"BUY-", L"SELL+", L"SSHRT EX", L"BUY CVR"}));
    EXPECT_EQ(sides.GetCurSel(), -1);
    trades.Fill();
    EXPECT_EQ(Entries(trades), (List{L"BOT", L"SLD", L"SLD SHRT", L"BOT-", L"SLD+", L"SLD SHRT EX", L"BOT CVR"}));
    tifs.Fill();
    EXPECT_EQ(Entries(tifs), (List{L"DAY", L"OPG", L"IOC", L"GTC", L"GTX", L"EXT", L"NOW", L"FOK"}));

    struct Case {
        const char* what;
        bool withShort, shortOnly, withTrailing, trailingOnly;
        List want;
    };
    // Short stops only beats trailing only when both are set, and either one leaves out CLO and
    // NONE. Trailing only also overrides withShort: the last case has it set and still lists just
    // T-STP.
    const Case cases[] = {
        {"plain", false, false, false, false, {L"STP", L"STP LMT", L"CLO", L"NONE"}},
        {"all", true, false, true, false, {L"STP", L"STP LMT", L"S-STP", L"S-STP LMT", L"T-STP", L"CLO", L"NONE"}},
        {"short stops only wins", false, true, true, true, {L"S-STP", L"S-STP LMT"}},
        {"trailing only", true, false, false, true, {L"T-STP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        types.Fill(c.withShort, c.shortOnly, c.withTrailing, c.trailingOnly);
        EXPECT_EQ(Entries(types), c.want);
    }

    // With a resource module the words come from the string table.
    SetGuiResourceModuleQuery([] { return true; });
    types.Fill(false, false, false, false);
    EXPECT_EQ(Entries(types), (List{L"STP", L"STP LMT", L"CLO", L"None"}));
    // Times in force and currencies are the same words in every language.
    tifs.Fill();
    EXPECT_EQ(Entries(tifs), (List{L"DAY", L"OPG", L"IOC", L"GTC", L"GTX", L"EXT", L"NOW", L"FOK"}));
    CCurrencyCombo currencies;
    MakeCombo(currencies, CBS_DROPDOWNLIST, 205);
    currencies.Fill();
    // The first entry is empty, so a currency field can be set to no currency; Fill itself selects
    // nothing.
    EXPECT_EQ(Entries(currencies), (List{L"", L"USD", L"CAD", L"GBP", L"GBX", L"EUR", L"CHF", L"SEK", L"DKK", L"BRL",
        L"JPY", L"HKD", L"CNY"}));
    EXPECT_EQ(currencies.GetCurSel(), -1);
    tifs.SetFocus();
    Pump();
    parent.posted.clear();
    // GTC and GTX both begin with the letter; the earlier one in the list is chosen.
    Type(L"g");
    EXPECT_EQ(Selected(tifs), L"GTC");
    EXPECT_EQ(parent.Commands(CBN_SELENDOK).size(), 1u);
}

// A key stands for a word, and the first entry that begins with that word is selected. The order
// made by Fill therefore decides: T means SLD SHRT, which is also the beginning of SLD SHRT EX but
// stands before it. A key without a word, or a word without an entry, leaves the selection as it
// was.
TEST_F(TradingCombosTest, AKeyPicksTheFirstEntryWithItsWordAndPostsTheSelectionPair)
{
    CBuySellCombo sides;
    CBotSoldCombo trades;
    CTypeCombo types;
    CTypeCombo shortTypes;
    CTifCombo tifs;
    MakeCombo(sides, CBS_DROPDOWNLIST, 201);
    MakeCombo(trades, CBS_DROPDOWNLIST, 202);
    MakeCombo(types, CBS_DROPDOWNLIST, 203);
    MakeCombo(shortTypes, CBS_DROPDOWNLIST, 204);
    MakeCombo(tifs, CBS_DROPDOWNLIST, 205);
    sides.Fill(true, true, true);
    trades.Fill();
    types.Fill(true, false, true, false);
    // Lists only S-STP and S-STP LMT. The word for S is STP, and neither entry begins with it, so
    // that key must find nothing here.
    shortTypes.Fill(false, true, false, false);
    tifs.Fill();

    struct Case {
        const char* what;
        CBaseCombo* combo;
        int start;          // the selection before the key
        const wchar_t* key;
        const wchar_t* want; // the selection after it
    };
    const Case cases[] = {
        {"S is SLD, the first with the prefix", &trades, -1, L"s", L"SLD"},
        {"T is SLD SHRT, not SLD SHRT EX", &trades, -1, L"t", L"SLD SHRT"},
        {"capital and small letters are one key", &trades, -1, L"E", L"SLD SHRT EX"},
        {"side P", &sides, -1, L"p", L"SELL+"},
        {"an unmapped key keeps SELL", &sides, 1, L"x", L"SELL"},
        {"a digit keeps SELL", &sides, 1, L"1", L"SELL"},
        {"an unmapped trade key", &trades, 1, L"q", L"SLD"},
        {"an unmapped type key", &types, 1, L"q", L"STP LMT"},
        {"space is None", &types, 0, L" ", L"NONE"},
        {"V is S-STP", &types, -1, L"v", L"S-STP"},
        {"short stops only: S finds no STP", &shortTypes, -1, L"s", L"(none)"},
        {"short stops only: V", &shortTypes, -1, L"v", L"S-STP"},
        {"time in force G", &tifs, -1, L"g", L"GTC"},
        {"time in force S has no entry", &tifs, 2, L"s", L"IOC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Selecting by code and moving the focus come before posted is cleared, so that only what
        // the key causes is compared.
        c.combo->SetCurSel(c.start);
        c.combo->SetFocus();
        Pump();
        parent.posted.clear();
        Type(c.key);
        EXPECT_EQ(Selected(*c.combo), c.want);
        std::vector<Posted> want;
        // Messages are expected only when the selection moved, and then CBN_SELCHANGE before
        // CBN_SELENDOK. G in the times in force goes from -1 to 3 and gives the pair; x on SELL
        // stays at 1 and gives none.
        if (c.start != c.combo->GetCurSel()) {
            want.push_back(Command(c.combo->m_hWnd, static_cast<WORD>(c.combo->GetDlgCtrlID()), CBN_SELCHANGE));
            want.push_back(Command(c.combo->m_hWnd, static_cast<WORD>(c.combo->GetDlgCtrlID()), CBN_SELENDOK));
        }
        EXPECT_EQ(parent.posted, want);
    }
}

TEST_F(TradingCombosTest, KeysDoNothingWhileTheListIsDropped)
{
    CBuySellCombo sides;
    MakeCombo(sides);
    sides.Fill(false, false, false);
    // S would choose SELL on a closed list, so starting from BUY shows that the key was ignored.
    sides.SetCurSel(0);
    sides.ShowDropDown(TRUE);
    Pump();
    ASSERT_TRUE(sides.GetDroppedState());
    parent.posted.clear();
    // Sent straight to the combo, so the result does not depend on where the focus is while the
    // list is open.
    sides.SendMessage(WM_CHAR, 'S', 0);
    Pump();
    EXPECT_EQ(Selected(sides), L"BUY");
    EXPECT_TRUE(parent.posted.empty());
    sides.ShowDropDown(FALSE);
}

TEST_F(TradingCombosTest, AMissingWordSelectsNothing)
{
    // A language module without the sell side's words: S must not pick
    // the first entry.
    SetGuiResourceModuleQuery([] { return true; });
    CBuySellCombo sides;
    MakeCombo(sides);
    sides.ResetContent();
    sides.AddString(L"BUY");
    sides.AddString(L"");
    // An empty word is the beginning of every text and would match BUY at index 0. Starting at 1
    // makes such a match visible as a change.
    sides.SetCurSel(1);
    parent.posted.clear();
    sides.SendMessage(WM_CHAR, 'S', 0);
    Pump();
    EXPECT_EQ(sides.GetCurSel(), 1);
    EXPECT_TRUE(parent.posted.empty());
}

// Keys that follow within 1000 ms are joined to a prefix, and the first destination beginning with
// it is selected. A later key starts a new prefix. A prefix without a match changes nothing but is
// kept for the next key.
TEST_F(TradingCombosTest, DestinationTypeAheadJoinsKeysWithinOneSecond)
{
    auto reply = DecodeFrame<CDestListRplyMsg>(MsgTypes::DestListRplyMsg,
        "690=1~12=1~34=ST1~68=ARCA~68=AMEX~68=NSDQ~312=BATS~312=NYSE~");
    ASSERT_TRUE(reply);
    CDestCombo dests;
    MakeCombo(dests);
    // The true adds [MULTI] after the destinations and bullets; the call with false further down
    // does not.
    dests.Fill(reply.get(), true);
    EXPECT_EQ(Entries(dests), (std::vector<std::wstring>{L"ARCA", L"AMEX", L"NSDQ", L"BATS", L"NYSE", L"[MULTI]"}));

    g_ticks = 50000;
    SetTickCountHook(&Ticks);
    // after is the time in milliseconds since the key before. A and then M at 1000 make AM, so
    // AMEX; N at 1001 stands alone.
    struct Step {
        DWORD after;
        const wchar_t* key;
        const wchar_t* want;
    };
    const Step steps[] = {
        {0, L"a", L"ARCA"},
        {1000, L"m", L"AMEX"},   // just within: "AM"
        {1001, L"n", L"NSDQ"},   // just over: "N" alone
        {999, L"x", L"NSDQ"},    // "NX" matches nothing: the selection stays
        {1, L"y", L"NSDQ"},      // nor "NXY"
        {2000, L"b", L"BATS"},
    };
    parent.posted.clear();
    for (const Step& s : steps) {
        SCOPED_TRACE(CStringA(s.key).GetString());
        // The clock has to move before the key, as the combo compares the times while handling it.
        g_ticks += s.after;
        Type(s.key);
        EXPECT_EQ(Selected(dests), s.want);
    }
    // Takes the hook off before the checks that follow, so that the stopped clock does not stay in
    // place for later tests.
    SetTickCountHook(nullptr);
    EXPECT_TRUE(parent.Commands(CBN_SELENDOK).empty()) << "type-ahead posts nothing";

    // The destinations end at the first empty name; the bullets skip theirs.
    CDestListRplyMsg built;
    // D3 comes after the gap and is lost, while B2 comes after an empty bullet and is kept.
    built.Dests = {"D1", "", "D3"};
    built.BulletDests = {"", "B2"};
    dests.Fill(&built, false);
    EXPECT_EQ(Entries(dests), (std::vector<std::wstring>{L"D1", L"B2"}));
    // Without a reply the old entries go, and [MULTI] is not added either although it is asked
    // for.
    dests.Fill(nullptr, true);
    EXPECT_EQ(dests.GetCount(), 0);
}

TEST_F(TradingCombosTest, AccountCombosCompleteFromTheListAndPostEveryCharacter)
{
    auto reply = DecodeFrame<CAcctRplyMsg>(MsgTypes::AcctRplyMsg,
        "690=1~12=1~34=ST1~128=3~25=21~54=DEMO-A1~26=21~25=21~54=AbCash~26=21~25=21~54=ABZ-A-VERY-LONG-ACCOUNT~26=21~");
    ASSERT_TRUE(reply);
    CAcctCombo accounts;
    MakeCombo(accounts, CBS_DROPDOWN);
    const int before = accounts.GetDroppedWidth();
    accounts.Fill(reply.get());
    EXPECT_EQ(Entries(accounts), (std::vector<std::wstring>{L"DEMO-A1", L"AbCash", L"ABZ-A-VERY-LONG-ACCOUNT"}));
    EXPECT_GT(accounts.GetDroppedWidth(), before) << "wide enough for the longest name";
    // Typing below goes through m_edit, so it must already be attached to the combo's edit window.
    ASSERT_NE(accounts.m_edit.m_hWnd, nullptr);

    parent.posted.clear();
    // The match ignores case and takes the first name listed: AbCash comes before
    // ABZ-A-VERY-LONG-ACCOUNT. The typed letters take on the listed spelling, and the added tail
    // from 2 to 6 is selected.
    Type(L"ab");
    EXPECT_EQ(W(TextOf(accounts)), L"AbCash") << "shown as listed";
    int start = 0, end = 0;
    accounts.m_edit.GetSel(start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 6);
    Type(L"\b");
    EXPECT_EQ(W(TextOf(accounts)), L"Ab") << "backspace takes the tail and completes nothing";
    // Which characters are allowed depends on the names in the list. A refused one leaves the text
    // alone and posts nothing.
    Type(L".");
    EXPECT_EQ(W(TextOf(accounts)), L"Ab") << "no listed name holds a period: refused";
    Type(L"\x00e9");
    EXPECT_EQ(W(TextOf(accounts)), L"Ab") << "nor an accented letter";
    // Two backspaces empty Ab; the third meets an empty field and is posted all the same.
    Type(L"\b\b\bDEMO-");
    // Completion adds to the typed text, so only the first five characters are compared.
    EXPECT_EQ(W(TextOf(accounts)).substr(0, 5), L"DEMO-") << "listed names hold the hyphen: taken";
    const HWND h = accounts.m_hWnd;
    // Holds the characters as typed, the small a included, although the field shows Ab. The period
    // and the accented letter are absent, and the four codes 8 are the one backspace before them
    // and the three after.
    const std::vector<Posted> want = {Command(h, 'a', CBN_CHARTYPED), Command(h, 'b', CBN_CHARTYPED),
        Command(h, 8, CBN_CHARTYPED), Command(h, 8, CBN_CHARTYPED), Command(h, 8, CBN_CHARTYPED),
        Command(h, 8, CBN_CHARTYPED), Command(h, 'D', CBN_CHARTYPED), Command(h, 'E', CBN_CHARTYPED),
        Command(h, 'M', CBN_CHARTYPED), Command(h, 'O', CBN_CHARTYPED), Command(h, '-', CBN_CHARTYPED)};
    EXPECT_EQ(parent.Commands(CBN_CHARTYPED), want);
}

// An empty text is the beginning of every name, so completing it would bring in the first account.
// Both ways to reach a key with an empty field are tried: cutting the whole name, and Enter.
TEST_F(TradingCombosTest, AnEmptiedAccountFieldStaysEmpty)
{
    auto reply = DecodeFrame<CAcctRplyMsg>(MsgTypes::AcctRplyMsg,
        "690=1~12=1~34=ST1~128=2~25=21~54=DEMO-A1~26=21~25=21~54=DEMO-B2~26=21~");
    ASSERT_TRUE(reply);
    CAcctCombo accounts;
    MakeCombo(accounts, CBS_DROPDOWN);
    accounts.Fill(reply.get());
    ASSERT_NE(accounts.m_edit.m_hWnd, nullptr);

    struct Case {
        const char* what;
        UINT vk;
        UINT modifiers;
        const wchar_t* typed;
        WORD echoed;
    };
    // echoed is the control character the key gives: 24 for Ctrl+X and 13 for Enter. Both are
    // still posted although nothing is completed.
    const Case cases[] = {
        {"Ctrl+X of the whole name", 'X', qel::gui::kInputControl, L"\x18", 24},
        {"Enter in the empty field", VK_RETURN, 0, L"\r", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        accounts.SetWindowText(c.vk == VK_RETURN ? L"" : L"DEMO-B2");
        // Ctrl+X removes only what is selected, so the whole name has to be; in the empty field
        // this has no effect.
        accounts.m_edit.SetSel(0, -1);
        Pump();
        parent.posted.clear();
        qel::gui::SimulateKeyStroke(c.vk, c.modifiers, c.typed);
        Pump();
        EXPECT_EQ(W(TextOf(accounts)), L"") << "no account is put in its place";
        EXPECT_EQ(accounts.GetCurSel(), -1);
        EXPECT_EQ(parent.Commands(CBN_CHARTYPED), (std::vector<Posted>{Command(accounts.m_hWnd, c.echoed, CBN_CHARTYPED)}));
    }
}

// Making a CQelCombo does not attach m_edit. That happens when the edit window first asks its
// parent for colours with WM_CTLCOLOREDIT, so code that uses m_edit or relies on the margins must
// come after that.
TEST_F(TradingCombosTest, TheEditPartIsTakenOverAtItsFirstColourQuestion)
{
    CQelCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 150, 200), &parent, 300));
    EXPECT_EQ(combo.m_edit.m_hWnd, nullptr);
    AskEditColours(combo);
    // 1001 is the id that Windows gives the edit window inside a combo box.
    EXPECT_EQ(combo.m_edit.m_hWnd, ::GetDlgItem(combo.m_hWnd, 1001));
    // The permanent map has to lead to m_edit itself, which shows that messages of the edit window
    // now go through that object.
    EXPECT_EQ(CWnd::FromHandlePermanent(combo.m_edit.m_hWnd), &combo.m_edit);

    // Margins only when both are above 0.
    CQelCombo one, both;
    // Set before the windows exist, so the values have to be kept until the edit part is taken
    // over.
    one.SetMargins(4, 0);
    both.SetMargins(4, 6);
    ASSERT_TRUE(one.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 40, 150, 200), &parent, 301));
    ASSERT_TRUE(both.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 70, 150, 200), &parent, 302));
    // Read before the takeover, because the margins an edit starts with can depend on its font and
    // are not a fixed number.
    const DWORD own = static_cast<DWORD>(::SendMessage(::GetDlgItem(one.m_hWnd, 1001), EM_GETMARGINS, 0, 0));
    AskEditColours(one);
    AskEditColours(both);
    EXPECT_EQ(one.m_edit.GetMargins(), own);
    // The left margin is in the low word and the right one in the high word.
    EXPECT_EQ(both.m_edit.GetMargins(), static_cast<DWORD>(MAKELONG(4, 6)));

    // The edit part asks when it paints.
    CQelCombo painted;
    ASSERT_TRUE(painted.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(200, 10, 340, 200), &parent, 304));
    // Painting the parent paints its children, so here the colour question comes from the edit
    // window itself and not from the test.
    qel::gui::GrabWindow(parent.m_hWnd);
    Pump();
    EXPECT_EQ(painted.m_edit.m_hWnd, ::GetDlgItem(painted.m_hWnd, 1001));

    // A drop-down list has no edit part to take over.
    CQelCombo list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 100, 150, 200), &parent, 303));
    ::SendMessage(list.m_hWnd, WM_CTLCOLOREDIT, 0, reinterpret_cast<LPARAM>(parent.m_hWnd));
    // The message was sent by hand with another window's handle, and still nothing may be
    // attached.
    EXPECT_EQ(list.m_edit.m_hWnd, nullptr);
}
