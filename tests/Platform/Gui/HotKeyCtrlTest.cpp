// The hot key field: typed combinations with their modifiers, the keys that
// clear it, the rules that replace forbidden modifiers, EN_CHANGE only for
// the user's changes, and the texts it shows.
#include "GuiTest.h"

#include "Platform/Gui/HotKeyCtrl.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <vector>

namespace {

// Logs the notification code of each WM_COMMAND before the base class handles it. The sender is
// not kept, as the field is the only child.
class CCommandParent : public CWnd {
public:
    std::vector<WORD> codes;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        codes.push_back(HIWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

class HotKeyCtrlTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Parent", WS_POPUP | WS_VISIBLE, 40, 40, 300, 100, nullptr, nullptr));
        ASSERT_TRUE(field.Create(WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(10, 10, 200, 32), &parent, 1231));
        // Simulated keys need a focused window, so the field takes the focus before a test types.
        field.SetFocus();
        Pump();
    }
    // Holds the modifiers down around the stroke and lets them go in reverse order, as a hand
    // would. Only Control and Shift are pressed as keys of their own.
    void Press(UINT vk, UINT modifiers)
    {
        if (modifiers & qel::gui::kInputControl)
            qel::gui::SimulateKey(VK_CONTROL, true, modifiers);
        if (modifiers & qel::gui::kInputShift)
            qel::gui::SimulateKey(VK_SHIFT, true, modifiers);
        qel::gui::SimulateKeyStroke(vk, modifiers);
        if (modifiers & qel::gui::kInputShift)
            qel::gui::SimulateKey(VK_SHIFT, false);
        if (modifiers & qel::gui::kInputControl)
            qel::gui::SimulateKey(VK_CONTROL, false);
        Pump();
    }
    CCommandParent parent;
    CHotKeyCtrl field;
};

} // namespace

TEST_F(HotKeyCtrlTest, TypedKeysTakeTheHeldModifiers)
{
    ASSERT_EQ(::GetFocus(), field.m_hWnd);
    EXPECT_EQ(std::wstring(field.GetHotKeyName().GetString()), L"None");
    Press('F', qel::gui::kInputControl | qel::gui::kInputShift);
    WORD vk = 0, mods = 0;
    field.GetHotKey(vk, mods);
    EXPECT_EQ(vk, 'F');
    EXPECT_EQ(mods, HOTKEYF_CONTROL | HOTKEYF_SHIFT);
    EXPECT_EQ(std::wstring(field.GetHotKeyName().GetString()), L"Ctrl + Shift + F");
    ASSERT_FALSE(parent.codes.empty());
    // Only the last code is checked; how many changes the combination reports on the way is left
    // open.
    EXPECT_EQ(parent.codes.back(), EN_CHANGE);

    Press(VK_BACK, 0);
    EXPECT_EQ(field.GetHotKey(), 0u) << "Backspace alone clears";
    Press(VK_F5, 0);
    // The low byte is the key and the high byte the modifiers, so a key without modifiers equals
    // its own code.
    EXPECT_EQ(field.GetHotKey(), static_cast<DWORD>(VK_F5));

    // A forbidden combination takes the rule's modifiers.
    field.SetRules(HKCOMB_NONE | HKCOMB_S, HOTKEYF_ALT);
    // Q with no modifier falls under HKCOMB_NONE, so Alt is put in.
    Press('Q', 0);
    field.GetHotKey(vk, mods);
    EXPECT_EQ(vk, 'Q');
    EXPECT_EQ(mods, HOTKEYF_ALT);

    parent.codes.clear();
    // Control alone is not among the forbidden combinations and stays as given.
    field.SetHotKey('Z', HOTKEYF_CONTROL);
    EXPECT_TRUE(parent.codes.empty()) << "the program's own change tells nothing";
    EXPECT_EQ(field.GetHotKey(), static_cast<DWORD>(MAKEWORD('Z', HOTKEYF_CONTROL)));
    wchar_t text[32] = {};
    field.GetWindowText(text, 32);
    EXPECT_STREQ(text, L"Ctrl + Z");
}

// A plain TEST, as HotKeyText is called without any window.
TEST(HotKeyTextTest, NamesKeysAndModifiers)
{
    // HOTKEYF_EXT is never named as a modifier; it tells apart keys that share a code, so
    // VK_RETURN with it reads "Num Enter". Without a key, the modifiers keep their trailing " + ".
    const struct {
        WORD value;
        const wchar_t* text;
    } cases[] = {
        {0, L"None"},
        {MAKEWORD('7', 0), L"7"},
        {MAKEWORD(VK_F12, HOTKEYF_ALT), L"Alt + F12"},
        {MAKEWORD(VK_NUMPAD3, HOTKEYF_CONTROL), L"Ctrl + Num 3"},
        {MAKEWORD(VK_NEXT, HOTKEYF_SHIFT | HOTKEYF_EXT), L"Shift + Page Down"},
        {MAKEWORD(VK_RETURN, HOTKEYF_EXT), L"Num Enter"},
        {MAKEWORD(0, HOTKEYF_CONTROL), L"Ctrl + "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(qel::gui::HotKeyText(c.value).GetString()), c.text) << c.value;
}
