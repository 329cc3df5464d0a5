/*
 * Feeds key messages to Global.HandleOrderHotKey and reads what they leave in real quantity, price
 * and destination controls. Hooks for held keys and NumLock stand in for the keyboard, so a test
 * states Shift, Ctrl or Alt by filling Held before it presses. What a key does depends on
 * Global.Settings, which the tests set directly or load from an ini file. One test goes through
 * simulated platform input instead, and one checks the list cycling alone.
 */
#include "../ServicesFixture.h"
#include "../CoreTestResources.h"

#include "FrontEnd/Manager/framework/controls/PriceEdit.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <cstdio>
#include <set>
#include <string>

namespace {

// An order-entry frame that counts its Enter actions.
class EntryFrame : public TestFrame {
public:
    EntryFrame() : TestFrame(101) {}
    void OnHotKeyPrepare() override { ++Enters; }
    // The answer decides whether the arrow keys may step the price; false leaves it alone.
    bool OnHotKeyOrder() override { return Stepping; }
    int Enters = 0;
    bool Stepping = true;
};

class OrderEntryKeys : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        UseCoreStrings();
        ASSERT_TRUE(Frame.Create(nullptr, _T("entry")));
        Frame.ShowWindow(SW_SHOW);
        ASSERT_TRUE(Qty.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &Frame, 100));
        ASSERT_TRUE(Qty2.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 30, 80, 120), &Frame, 101));
        ASSERT_TRUE(Letters.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(90, 30, 170, 120), &Frame, 102));
        ASSERT_TRUE(Price.Create(WS_CHILD | WS_VISIBLE, CRect(90, 0, 170, 20), &Frame, 103));
        for (const wchar_t* text : {L"500", L"1000"})
            Qty2.AddString(text);
        for (const wchar_t* text : {L"ARCA", L"NSDQ"})
            Letters.AddString(text);
        Price.SetPrecision(2);
        // Up and Down use 0.05, or 1 with Shift; Left and Right (LR) use 0.01, or 0.1 with Shift.
        // The four differ, so a wrong step shows in the result.
        Price.SetIncAmt(0.05);
        Price.SetIncAmtLR(0.01);
        Price.SetShiftIncAmt(1);
        Price.SetShiftIncAmtLR(0.1);
        Global.KeyHeldHook = [this](int key) { return Held.count(key) != 0; };
        Global.NumLockHook = [this] { return NumLock; };
    }
    void TearDown() override
    {
        Frame.DestroyWindow();
        ServicesTest::TearDown();
    }
    static MSG Key(WPARAM key, LPARAM bits = 0, UINT message = WM_KEYDOWN)
    {
        MSG msg{};
        msg.message = message;
        msg.wParam = key;
        // The low word of lParam is the repeat count, 1 for a single press; bits adds flags above
        // it.
        msg.lParam = 1 | bits;
        return msg;
    }
    void Press(WPARAM key, LPARAM bits = 0, int position = 0, UINT message = WM_KEYDOWN)
    {
        MSG msg = Key(key, bits, message);
        Global.HandleOrderHotKey(&msg, &Qty, &Price, &Frame, &Letters, nullptr, position, &Qty2);
    }
    static CString TextOf(CWnd& wnd)
    {
        CString text;
        wnd.GetWindowText(text);
        return text;
    }
    EntryFrame Frame;
    CEdit Qty;
    CComboBox Qty2;
    CComboBox Letters;
    CPriceEdit Price;
    std::set<int> Held;
    bool NumLock = false;
};

// Flag bits of a key message's lParam: bit 24 marks an extended key, which tells keypad Enter from
// main Enter and gray Home from keypad Home; bit 30 says the key was already down, as in
// auto-repeat.
constexpr LPARAM Extended = 1 << 24;
constexpr LPARAM Repeat = 1 << 30;

TEST_F(OrderEntryKeys, DigitsSetRoundQuantitiesByTheStepSettingAndShift)
{
    Global.Settings.QuickOEShiftThousands = true;
    struct Case {
        const char* what;
        int setting;
        bool shift;
        WPARAM key;
        const wchar_t* want;
    };
    // The digit times a unit: with setting 2, 3 gives 3 x 10000 = 30000, and Shift changes the
    // unit to 1000, giving 3000. Digit 0 counts as ten, so setting 0 makes it 10 x 100 = 1000.
    const Case cases[] = {
        {"setting 0: hundreds", 0, false, '3', L"300"},
        {"setting 0 with Shift: thousands", 0, true, '3', L"3000"},
        {"setting 1: thousands", 1, false, '3', L"3000"},
        {"setting 1 with Shift: hundreds", 1, true, '3', L"300"},
        {"setting 2: ten thousands", 2, false, '3', L"30000"},
        {"setting 2 with Shift: thousands", 2, true, '3', L"3000"},
        {"0 counts as ten", 0, false, '0', L"1000"},
        {"a keypad digit", 0, false, VK_NUMPAD7, L"700"},
        {"an unknown setting gives 0", 5, false, '4', L"0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global.Settings.QuickOEQtyUnits = c.setting;
        Held = c.shift ? std::set<int>{VK_SHIFT} : std::set<int>{};
        Press(c.key);
        EXPECT_EQ(TextOf(Qty), CString(c.want));
    }
    // Without the Shift-step option Shift changes nothing.
    Global.Settings.QuickOEShiftThousands = false;
    Global.Settings.QuickOEQtyUnits = 0;
    Held = {VK_SHIFT};
    Press('3');
    EXPECT_EQ(TextOf(Qty), CString(L"300"));
}

// One run of presses in which the steps build on each other: the quantity goes 150, 500, 125, 200,
// 2000, so moving a step changes what later ones expect.
TEST_F(OrderEntryKeys, KeysForTypingPositionsLettersAndSending)
{
    Global.Settings.QuickOEExactQty = true;
    Global.Settings.QuickOEAltDisplayQty = true;
    Global.Settings.QuickOEAppendZero = true;
    Global.Settings.DestMap.SetAt(L"A", L"ARCA");
    Global.Settings.DestMap.SetAt(L"N", L"NSDQ");

    // Ctrl then 1, 5: the Ctrl key-down clears the field first.
    Qty.SetWindowText(L"800");
    Held = {VK_CONTROL};
    Press(VK_CONTROL);
    Press('1');
    Press(VK_NUMPAD5);
    EXPECT_EQ(TextOf(Qty), CString(L"15"));
    Press('0');
    EXPECT_EQ(TextOf(Qty), CString(L"150"));
    Press('C', 0, -500);   // not while Ctrl types
    EXPECT_EQ(TextOf(Qty), CString(L"150"));

    Held = {};
    // C takes the size of the position without its sign, so -500 gives 500. H takes half of it:
    // 250 / 2 = 125, which RoundUp then lifts to the next full hundred, 200.
    Press('C', 0, -500);
    EXPECT_EQ(TextOf(Qty), CString(L"500"));
    Press('H', 0, -250);
    EXPECT_EQ(TextOf(Qty), CString(L"125"));
    Global.Settings.RoundUp = true;
    Press('H', 0, 250);
    EXPECT_EQ(TextOf(Qty), CString(L"200"));
    Press('K');
    EXPECT_EQ(TextOf(Qty), CString(L"2000"));
    Press('M');
    EXPECT_EQ(TextOf(Price), CString(L"MKT"));

    // Alt fills the second quantity; Alt+O picks its first entry.
    Held = {VK_MENU};
    Press('2');
    EXPECT_EQ(TextOf(Qty2), CString(L"200"));
    Press('O');
    EXPECT_EQ(Qty2.GetCurSel(), 0);
    EXPECT_EQ(TextOf(Qty), CString(L"2000"));

    // A mapped letter selects its value; an unmapped one does nothing.
    Held = {};
    Press('N');
    EXPECT_EQ(Letters.GetCurSel(), 1);
    Press('Q');
    EXPECT_EQ(Letters.GetCurSel(), 1);
    CEdit letterEdit;
    ASSERT_TRUE(letterEdit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 130, 80, 150), &Frame, 104));
    MSG a = Key('A');
    // With no combo given, the mapped value is written into the edit as text. Press always passes
    // a null edit, hence the direct call.
    Global.HandleOrderHotKey(&a, &Qty, &Price, &Frame, nullptr, &letterEdit, 0, nullptr);
    EXPECT_EQ(TextOf(letterEdit), CString(L"ARCA"));
}

// The keys follow the options the settings file holds ("OES-QuickOE" and
// "OES-Misc"), as the settings load reads them.
TEST_F(OrderEntryKeys, TheKeysFollowTheSettingsFile)
{
    const std::string path = ::testing::TempDir() + "order-keys-settings.ini";
    // Writing to an ini file adds to what is there, so a file left by an earlier run must go
    // first.
    std::remove(path.c_str());
    const CString ini = qel::Utf8ToWide(path.c_str());
    // DestMap is one text of letter_value pairs, each closed by a comma; it fills both the letter
    // map and the cycling list checked below.
    const std::pair<LPCTSTR, LPCTSTR> quickOe[] = {{L"QtyUnits", L"2"},      {L"ShiftThousands", L"1"},
                                                   {L"ExactQty", L"1"},      {L"AppendZero", L"0"},
                                                   {L"AltDisplayQty", L"0"}, {L"DestMap", L"A_ARCA,N_NSDQ,"}};
    for (const auto& [key, value] : quickOe)
        ASSERT_TRUE(WritePrivateProfileString(L"OES-QuickOE", key, value, ini));
    for (const auto& [key, value] : {std::pair{L"RoundUp", L"1"}, {L"TransmitKey", L"0"}, {L"EnterXmit", L"1"}})
        ASSERT_TRUE(WritePrivateProfileString(L"OES-Misc", key, value, ini));
    // The path is swapped only around the load, so that nothing later uses the temporary file as
    // the state file.
    const CString saved = Global.LastStateIni;
    Global.LastStateIni = ini;
    Global.Settings.LoadGeneral(false);
    Global.LastStateIni = saved;

    Press('3');
    EXPECT_EQ(TextOf(Qty), CString(L"30000")) << "QtyUnits 2: ten thousands";
    Held = {VK_SHIFT};
    Press('3');
    EXPECT_EQ(TextOf(Qty), CString(L"3000")) << "ShiftThousands: the large unit";
    Held = {VK_CONTROL};
    Press(VK_CONTROL);
    // Ctrl stays held, so 4 and 2 are typed one after the other instead of each setting a round
    // quantity.
    Press('4');
    Press('2');
    EXPECT_EQ(TextOf(Qty), CString(L"42")) << "ExactQty: Ctrl types the quantity";
    Held = {};
    Press('K');
    EXPECT_EQ(TextOf(Qty), CString(L"42")) << "AppendZero off: K appends nothing";
    Press('H', 0, 250);
    EXPECT_EQ(TextOf(Qty), CString(L"200")) << "RoundUp: half of 250 in round lots";
    Held = {VK_MENU};
    Press('2');
    EXPECT_EQ(TextOf(Qty), CString(L"20000")) << "AltDisplayQty off: Alt is no second quantity";
    Held = {};
    Press('N');
    EXPECT_EQ(Letters.GetCurSel(), 1) << "DestMap: N picks NSDQ";
    EXPECT_EQ(Global.GetNextListEntry(L"ARCA"), CString(L"NSDQ")) << "the destination list cycles";
    EXPECT_EQ(Global.GetNextListEntry(L"NSDQ"), CString(L"ARCA"));
    Frame.Enters = 0;
    // The extended bit makes this the keypad Enter, which follows TransmitKey, not EnterXmit.
    Press(VK_RETURN, Extended);
    EXPECT_EQ(Frame.Enters, 0) << "TransmitKey off: the keypad Enter does not send";
    Press(VK_RETURN);
    EXPECT_EQ(Frame.Enters, 1) << "EnterXmit: the main Enter sends";
    std::remove(path.c_str());
}

TEST_F(OrderEntryKeys, EnterSendsByItsOptionsAndIgnoresRepeats)
{
    struct Case {
        const char* what;
        bool keypadOption, enterOption, ctrl;
        LPARAM bits;
        UINT message;
        int sends;
    };
    // Main Enter sends with its option or with Ctrl. Keypad Enter looks at its own option alone:
    // in the fifth case both Ctrl and the main option are on and it still sends nothing. A set
    // repeat bit stops both, so holding the key down does not send again.
    const Case cases[] = {
        {"main Enter without options", false, false, false, 0, WM_KEYDOWN, 0},
        {"main Enter with its option", false, true, false, 0, WM_KEYDOWN, 1},
        {"Ctrl+Enter always sends", false, false, true, 0, WM_KEYDOWN, 1},
        {"a repeated Enter is ignored", false, true, true, Repeat, WM_KEYDOWN, 0},
        {"keypad Enter without its option", false, true, true, Extended, WM_KEYDOWN, 0},
        {"keypad Enter with its option", true, false, false, Extended, WM_KEYDOWN, 1},
        {"keypad Enter repeated", true, false, false, Extended | Repeat, WM_KEYDOWN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global.Settings.TransmitKey = c.keypadOption;
        Global.Settings.EnterXmit = c.enterOption;
        Held = c.ctrl ? std::set<int>{VK_CONTROL} : std::set<int>{};
        Frame.Enters = 0;
        Press(VK_RETURN, c.bits, 0, c.message);
        EXPECT_EQ(Frame.Enters, c.sends);
    }
}

TEST_F(OrderEntryKeys, ArrowsStepThePriceWhereTheFrameAllowsIt)
{
    struct Case {
        const char* what;
        WPARAM key;
        bool shift;
        const wchar_t* want;
    };
    const Case cases[] = {
        {"Right: up by the left/right step", VK_RIGHT, false, L"10.01"},
        {"Left: down by it", VK_LEFT, false, L"9.99"},
        {"Up: the up/down step", VK_UP, false, L"10.05"},
        {"Down with Shift: its Shift step", VK_DOWN, true, L"9"},
        {"Left with Shift", VK_LEFT, true, L"9.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Price.SetWindowText(L"10.00");
        Held = c.shift ? std::set<int>{VK_SHIFT} : std::set<int>{};
        Press(c.key);
        EXPECT_EQ(TextOf(Price), CString(c.want));
    }
    // The frame now refuses stepping, and the text stays exactly as set, zeros included.
    Frame.Stepping = false;
    Price.SetWindowText(L"10.00");
    Press(VK_UP);
    EXPECT_EQ(TextOf(Price), CString(L"10.00"));
}

TEST_F(OrderEntryKeys, ShiftedKeypadDigitsArriveAsNavigationKeysWithNumLockOn)
{
    Global.Settings.QuickOEQtyUnits = 0;
    Global.Settings.QuickOEShiftThousands = true;
    Held = {VK_SHIFT};
    struct Case {
        const char* what;
        WPARAM key;
        bool numLock;
        LPARAM bits;
        const wchar_t* want;
    };
    // Windows turns a keypad digit pressed with Shift and NumLock on into a navigation key without
    // the extended bit. Home then means 7, and with Shift as the large unit 7 x 1000 = 7000;
    // Insert means 0, counted as ten, so 10000.
    const Case cases[] = {
        {"keypad 7 as Home: seven large units", VK_HOME, true, 0, L"7000"},
        {"keypad 0 as Insert: ten", VK_INSERT, true, 0, L"10000"},
        {"keypad 5 as Clear", VK_CLEAR, true, 0, L"5000"},
        {"the gray Home key is extended: not a digit", VK_HOME, true, Extended, L""},
        {"NumLock off: Home is Home", VK_HOME, false, 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NumLock = c.numLock;
        Qty.SetWindowText(L"");
        MSG msg = Key(c.key, c.bits);
        Global.HandleOrderHotKey(&msg, &Qty, nullptr, &Frame, nullptr, nullptr, 0, nullptr);
        EXPECT_EQ(TextOf(Qty), CString(c.want));
    }
    Global.Settings.QuickOEShiftThousands = false;
    NumLock = true;
    MSG home = Key(VK_HOME);
    // Without the Shift option the key is not taken as a digit, and false says so.
    EXPECT_FALSE(Global.HandleKeypadKey(&home, &Qty));
}

// The same key from the keyboard: the platform tells NumLock and Shift.
TEST_F(OrderEntryKeys, ShiftedKeypadSevenFromARealKeyEvent)
{
    // Held keys come from the platform here: GetKeyState is negative while a key is down.
    Global.KeyHeldHook = [](int key) { return GetKeyState(key) < 0; };
    Global.NumLockHook = nullptr;
    Global.Settings.QuickOEQtyUnits = 0;
    Global.Settings.QuickOEShiftThousands = true;
    Frame.SetActiveWindow();
    Qty.SetFocus();
    qel::gui::SimulateKey(VK_SHIFT, true, qel::gui::kInputShift);
    qel::gui::SimulateKey(VK_HOME, true, qel::gui::kInputShift | qel::gui::kInputKeypad);
    MSG msg{};
    bool handled = false;
    // Only the Home key-down goes to the handler; the rest, such as Shift itself, is taken off the
    // queue without dispatch.
    while (::PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_HOME) {
            Global.HandleOrderHotKey(&msg, &Qty, nullptr, &Frame, nullptr, nullptr, 0, nullptr);
            handled = true;
        }
    }
    // Released and pumped, so that neither key stays down or queued for later tests.
    qel::gui::SimulateKey(VK_HOME, false, qel::gui::kInputShift | qel::gui::kInputKeypad);
    qel::gui::SimulateKey(VK_SHIFT, false);
    qel::gui::PumpPending();
    EXPECT_TRUE(handled);
    EXPECT_EQ(TextOf(Qty), CString(L"7000"));
}

TEST_F(OrderEntryKeys, ListEntriesCycleBothWays)
{
    CStringList& list = Global.Settings.DestMapList;
    EXPECT_EQ(Global.GetNextListEntry(L"A"), CString());
    EXPECT_EQ(Global.GetPrevListEntry(L"A"), CString());
    for (const wchar_t* text : {L"DAY", L"IOC", L"GTC"})
        list.AddTail(text);
    struct Case {
        const wchar_t* from;
        const wchar_t* next;
        const wchar_t* prev;
    };
    // Both ends wrap: after GTC comes DAY, before DAY comes GTC. A text not in the list starts at
    // an end, the first entry for next and the last for previous. The match heeds case, so "day"
    // counts as not found.
    const Case cases[] = {
        {L"DAY", L"IOC", L"GTC"}, {L"IOC", L"GTC", L"DAY"}, {L"GTC", L"DAY", L"IOC"}, {L"FOK", L"DAY", L"GTC"},
        {L"day", L"DAY", L"GTC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.from).GetString());
        EXPECT_EQ(Global.GetNextListEntry(c.from), CString(c.next));
        EXPECT_EQ(Global.GetPrevListEntry(c.from), CString(c.prev));
    }
}

} // namespace
