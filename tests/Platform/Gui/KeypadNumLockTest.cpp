// The NumLock state the keypad's keys tell: a digit means on and a
// navigation key off, the other way round while Shift is held.
#include "GuiTest.h"

namespace {

using KeypadNumLockTest = GuiTest;

TEST_F(KeypadNumLockTest, ShiftTurnsTheInferenceRound)
{
    CLogWnd top;
    CLogWnd field;
    ASSERT_TRUE(CreateTop(top, 0, 0, 200, 100));
    ASSERT_TRUE(CreateChild(field, top, 0, 0, 100, 20));
    field.SetFocus();
    struct Case {
        const char* what;
        UINT vk;
        bool shift;
        bool numLock;
    };
    // Cases two to five each expect the opposite of the case before, so a state left standing from
    // the previous case would show.
    const Case cases[] = {
        {"keypad 7 types a digit: on", VK_NUMPAD7, false, true},
        {"keypad Home: off", VK_HOME, false, false},
        {"Shift with keypad 7 arrives as Home while NumLock is on", VK_HOME, true, true},
        {"Shift with a keypad digit: off", VK_NUMPAD7, true, false},
        {"Shift with keypad Insert (keypad 0): on", VK_INSERT, true, true},
        {"keypad decimal: on", VK_DECIMAL, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UINT modifiers = qel::gui::kInputKeypad | (c.shift ? qel::gui::kInputShift : 0);
        if (c.shift)
            qel::gui::SimulateKey(VK_SHIFT, true, qel::gui::kInputShift);
        // No text is passed, so the state has to be told from the key code, the keypad flag and
        // Shift.
        qel::gui::SimulateKeyStroke(c.vk, modifiers);
        // Shift is released before Pump, but the stroke is handled first and still counts as
        // shifted.
        if (c.shift)
            qel::gui::SimulateKey(VK_SHIFT, false);
        Pump();
        // The low bit is the toggle; the bit for a held key is masked away.
        EXPECT_EQ((GetKeyState(VK_NUMLOCK) & 1) != 0, c.numLock);
    }
}

} // namespace
