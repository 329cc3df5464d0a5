/*
 * Queues simulated keys and checks which messages, key states and commands come out of the message
 * loop. The tests build windows on the GuiTest fixture, give one the focus, queue keys with
 * SimulateKey or SimulateKeyStroke and then call Pump; nothing is handled before that, so the
 * recorded results may be read only after it. CKeyWnd and CAccelFrame hook PreTranslateMessage,
 * which runs from the focus window up through its parents before the message is dispatched. What
 * they record there is kept apart from the log of CLogWnd, which the member only narrows to the
 * messages listed. Keyboard state outlives a single stroke, so the tests release or restore what
 * they press.
 */
#include "GuiTest.h"

namespace {

constexpr UINT ID_SAVE = 1001;
constexpr UINT ID_PLUS = 1002;

// Records key messages with the shift state seen while each is handled.
class CKeyWnd : public CLogWnd {
public:
    // Gets an entry for any message from WM_KEYFIRST to WM_KEYLAST, whatever the member only
    // lists, so its indexes match those of log only while that filter lets through all the key
    // messages that arrive.
    std::vector<bool> shiftDown;
    // Shared by several windows and owned by none of them; it has to outlive them. Null switches
    // the recording off.
    std::vector<CString>* order = nullptr;
    CString name;
    // Compared with the wParam of WM_CHAR, so it is a character and not a key: 'y' stops the
    // stroke of the Y key that types a small letter. 0 takes nothing.
    UINT eatCharsOf = 0; // PreTranslateMessage takes WM_CHAR of this character

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // GetKeyState reports a held key in the sign bit of its result, hence the test for a
        // negative value. It is read before the base class handles the message.
        if (message >= WM_KEYFIRST && message <= WM_KEYLAST)
            shiftDown.push_back(GetKeyState(VK_SHIFT) < 0);
        return CLogWnd::WindowProc(message, wParam, lParam);
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Noted before the decision to take the message, so that a window that ends the walk still
        // shows up in the order.
        if (order && pMsg->message == WM_CHAR)
            order->push_back(name);
        return eatCharsOf != 0 && pMsg->message == WM_CHAR && pMsg->wParam == eatCharsOf;
    }
};

// Tries its accelerator table on messages meant for its children too, because the walk of
// PreTranslateMessage reaches it from the focus window. The commands then arrive through the
// message map.
class CAccelFrame : public CLogWnd {
public:
    HACCEL accel = nullptr;
    std::vector<UINT> commands;
    BOOL saveEnabled = TRUE;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // With no table set the result is FALSE and the message goes on its way. A handled key
        // gives TRUE, which keeps it from the focus window.
        return accel && TranslateAccelerator(m_hWnd, accel, pMsg);
    }

protected:
    afx_msg void OnSave() { commands.push_back(ID_SAVE); }
    afx_msg void OnPlus() { commands.push_back(ID_PLUS); }
    // Asked for the state of ID_SAVE before the command runs, which lets a test disable the
    // command through saveEnabled alone.
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(saveEnabled); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAccelFrame, CLogWnd)
    ON_COMMAND(ID_SAVE, &CAccelFrame::OnSave)
    ON_COMMAND(ID_PLUS, &CAccelFrame::OnPlus)
    ON_UPDATE_COMMAND_UI(ID_SAVE, &CAccelFrame::OnUpdateSave)
END_MESSAGE_MAP()

LPARAM Bits(LPARAM lParam, int shift, int width) { return (lParam >> shift) & ((1 << width) - 1); }

} // namespace

using KeyboardTest = GuiTest;

TEST_F(KeyboardTest, KeyMessagesCarryRepeatScanExtendedAndPreviousStateBits)
{
    CLogWnd top;
    CKeyWnd field;
    ASSERT_TRUE(CreateTop(top, 0, 0, 200, 100));
    ASSERT_TRUE(CreateChild(field, top, 0, 0, 100, 20));
    // Focus messages are not on this list, so log[0] below is the first key message.
    field.only = {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR};
    field.log.clear();
    field.SetFocus();
    ASSERT_EQ(GetFocus(), field.m_hWnd);

    using qel::gui::SimulateKey;
    SimulateKey('A', true, 0, L"a");
    SimulateKey('A', true, 0, L"a", true); // held down: the keyboard repeats
    SimulateKey('A', false);
    Pump();
    ASSERT_EQ(field.Messages(), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    EXPECT_EQ(field.log[0].wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(field.log[1].wParam, static_cast<WPARAM>('a'));
    // The log holds press, character, repeated press, its character and release, at 0 to 4.
    const LPARAM first = field.log[0].lParam, repeat = field.log[2].lParam, up = field.log[4].lParam;
    EXPECT_EQ(Bits(first, 0, 16), 1);
    EXPECT_EQ(Bits(first, 16, 8), 0x1E) << "scan code of A";
    EXPECT_EQ(Bits(first, 30, 1), 0) << "was up before";
    EXPECT_EQ(Bits(repeat, 30, 1), 1) << "auto-repeat: was down before";
    EXPECT_EQ(field.log[3].lParam, repeat) << "the character carries its key's bits";
    EXPECT_EQ(Bits(up, 30, 1), 1);
    EXPECT_EQ(Bits(up, 31, 1), 1) << "transition to up";

    struct Case {
        const char* what;
        UINT vk;
        UINT modifiers;
        const wchar_t* text;
        // Expected bit 24 of lParam. The keypad flag works both ways: Enter and divide are
        // extended when they come from the keypad, the arrow when it does not.
        int extended;
    };
    const Case cases[] = {
        {"main Enter", VK_RETURN, 0, L"\r", 0},
        {"keypad Enter", VK_RETURN, qel::gui::kInputKeypad, L"\r", 1},
        {"gray arrow", VK_LEFT, 0, nullptr, 1},
        {"keypad arrow (Num Lock off)", VK_LEFT, qel::gui::kInputKeypad, nullptr, 0},
        {"gray Delete", VK_DELETE, 0, nullptr, 1},
        {"keypad divide", VK_DIVIDE, qel::gui::kInputKeypad, L"/", 1},
        {"letter", 'Q', 0, L"q", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field.log.clear();
        qel::gui::SimulateKeyStroke(c.vk, c.modifiers, c.text);
        Pump();
        ASSERT_FALSE(field.log.empty());
        EXPECT_EQ(field.log[0].message, static_cast<UINT>(WM_KEYDOWN));
        EXPECT_EQ(field.log[0].wParam, c.vk);
        EXPECT_EQ(Bits(field.log[0].lParam, 24, 1), c.extended);
        EXPECT_EQ(field.Count(WM_CHAR), c.text ? 1 : 0) << "a character only for keys that type one";
    }

    // Alt with a key is a system key; Shift shows in GetKeyState while handled.
    field.log.clear();
    // Cleared together with the log, so that its seven entries pair up with the seven messages.
    field.shiftDown.clear();
    SimulateKey(VK_SHIFT, true, qel::gui::kInputShift);
    // All five events are queued before Pump, yet B sees Shift held: the state moves on with each
    // message handled, not when the event is simulated. Shift's own release, the fifth entry,
    // already reads as up.
    SimulateKey('B', true, qel::gui::kInputShift, L"B");
    SimulateKey('B', false, qel::gui::kInputShift);
    SimulateKey(VK_SHIFT, false);
    SimulateKey('F', true, qel::gui::kInputAlt, L"f");
    Pump();
    ASSERT_EQ(field.Messages(),
        (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSCHAR}));
    EXPECT_EQ(field.shiftDown, (std::vector<bool>{true, true, true, true, false, false, false}));
    EXPECT_EQ(field.log[2].wParam, static_cast<WPARAM>('B'));
    EXPECT_EQ(Bits(field.log[5].lParam, 29, 1), 1) << "Alt is down";
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
}

TEST_F(KeyboardTest, AcceleratorBeatsTheFocusWindow)
{
    CAccelFrame frame;
    CKeyWnd field;
    ASSERT_TRUE(CreateTop(frame, 0, 0, 200, 100));
    ASSERT_TRUE(CreateChild(field, frame, 0, 0, 100, 20));
    // The FVIRTKEY entry matches the key code with Ctrl held; the entry without it matches the
    // character, and so is tried against WM_CHAR.
    ACCEL table[] = {
        {FVIRTKEY | FCONTROL, 'S', ID_SAVE},
        {0, '+', ID_PLUS}, // a character accelerator
    };
    frame.accel = CreateAcceleratorTable(table, 2);
    ASSERT_NE(frame.accel, nullptr);
    EXPECT_EQ(CopyAcceleratorTable(frame.accel, nullptr, 0), 2);
    field.SetFocus();
    field.only = {WM_KEYDOWN, WM_CHAR, WM_KEYUP};
    field.log.clear();

    qel::gui::SimulateKey(VK_CONTROL, true, qel::gui::kInputControl);
    // Ctrl turns S into the control character 0x53 - 0x40 = 0x13.
    qel::gui::SimulateKeyStroke('S', qel::gui::kInputControl, L"\x13");
    qel::gui::SimulateKey(VK_CONTROL, false);
    Pump();
    EXPECT_EQ(frame.commands, (std::vector<UINT>{ID_SAVE}));
    // The focus window saw Ctrl and the key's release, never the key itself.
    ASSERT_EQ(field.Messages(), (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP, WM_KEYUP}));
    EXPECT_EQ(field.log[0].wParam, static_cast<WPARAM>(VK_CONTROL));

    qel::gui::SimulateKeyStroke(VK_OEM_PLUS, qel::gui::kInputShift, L"+");
    Pump();
    EXPECT_EQ(frame.commands, (std::vector<UINT>{ID_SAVE, ID_PLUS}));
    EXPECT_EQ(field.Count(WM_CHAR), 0);

    // Plain S is not the accelerator; a disabled command is eaten, not run.
    field.log.clear();
    qel::gui::SimulateKeyStroke('S', 0, L"s");
    Pump();
    EXPECT_EQ(field.Count(WM_CHAR), 1);
    frame.saveEnabled = FALSE;
    qel::gui::SimulateKey(VK_CONTROL, true, qel::gui::kInputControl);
    qel::gui::SimulateKeyStroke('S', qel::gui::kInputControl, L"\x13");
    qel::gui::SimulateKey(VK_CONTROL, false);
    Pump();
    EXPECT_EQ(frame.commands, (std::vector<UINT>{ID_SAVE, ID_PLUS}));
    // Comes after the last Pump, because the frame hands this table to TranslateAccelerator for
    // the messages it sees.
    DestroyAcceleratorTable(frame.accel);
}

TEST_F(KeyboardTest, PreTranslateMessageRunsUpTheParentChainBeforeDispatch)
{
    // Declared ahead of the windows that point to it, so it is destroyed after them.
    std::vector<CString> order;
    CKeyWnd top, middle, focus;
    top.name = L"top";
    middle.name = L"middle";
    focus.name = L"focus";
    for (CKeyWnd* w : {&top, &middle, &focus})
        w->order = &order;
    ASSERT_TRUE(CreateTop(top, 0, 0, 200, 100));
    ASSERT_TRUE(CreateChild(middle, top, 0, 0, 150, 80));
    ASSERT_TRUE(CreateChild(focus, middle, 0, 0, 100, 20));
    focus.only = {WM_CHAR};
    focus.SetFocus();

    qel::gui::SimulateKeyStroke('X', 0, L"x");
    Pump();
    EXPECT_EQ(order, (std::vector<CString>{L"focus", L"middle", L"top"}));
    EXPECT_EQ(focus.Count(WM_CHAR), 1);

    // A window that takes the message ends the walk, and nobody gets it.
    order.clear();
    middle.eatCharsOf = 'y';
    qel::gui::SimulateKeyStroke('Y', 0, L"y");
    Pump();
    EXPECT_EQ(order, (std::vector<CString>{L"focus", L"middle"}));
    // Still the x from before, since the log was not cleared.
    EXPECT_EQ(focus.Count(WM_CHAR), 1);
}

TEST_F(KeyboardTest, SetKeyboardStateSetsTheLockTogglesUntilTheKeyboardTellsOtherwise)
{
    // The toggles outlast the test's windows, so the state found here is put back at the end.
    BYTE saved[256];
    ASSERT_TRUE(GetKeyboardState(saved));
    CKeyWnd focus;
    ASSERT_TRUE(CreateTop(focus, 0, 0, 100, 40));
    focus.SetFocus();

    BYTE keys[256] = {};
    // Only the toggle bit is set, not the bit for a held key, so GetKeyState returns exactly 1.
    keys[VK_CAPITAL] = 0x01;
    ASSERT_TRUE(SetKeyboardState(keys));
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);
    // Keys that tell nothing of Caps Lock keep the toggle, and so does a
    // letter typed as Caps Lock types it.
    qel::gui::SimulateKeyStroke('1', 0, L"1");
    qel::gui::SimulateKeyStroke('A', 0, L"A");
    Pump();
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    // A small letter without Shift says that Caps Lock is off.
    qel::gui::SimulateKeyStroke('B', 0, L"b");
    Pump();
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);

    keys[VK_CAPITAL] = 0;
    ASSERT_TRUE(SetKeyboardState(keys));
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
    EXPECT_FALSE(SetKeyboardState(nullptr));
    SetKeyboardState(saved);
}

TEST_F(KeyboardTest, AsyncStateHoldsAModifierFromItsPressToItsRelease)
{
    CKeyWnd focus;
    ASSERT_TRUE(CreateTop(focus, 0, 0, 100, 40));
    focus.SetFocus();
    std::vector<bool> ctrlSeen;
    focus.only = {WM_KEYDOWN};
    using qel::gui::SimulateKey;
    // The sign alone is tested, because a key that is up may still have the low bit set.
    EXPECT_GE(GetAsyncKeyState(VK_CONTROL), 0);
    SimulateKey(VK_CONTROL, true, qel::gui::kInputControl);
    SimulateKey(VK_RETURN, true, qel::gui::kInputControl, L"\r");
    SimulateKey(VK_RETURN, false, qel::gui::kInputControl);
    Pump();
    // Read while the key messages are handled later, Ctrl is still held.
    EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
    EXPECT_GE(GetAsyncKeyState(VK_SHIFT), 0);
    SimulateKey(VK_CONTROL, false);
    Pump();
    EXPECT_GE(GetAsyncKeyState(VK_CONTROL), 0);
    // Ctrl and Enter; the releases are outside the filter.
    EXPECT_EQ(focus.Count(WM_KEYDOWN), 2);
}
