// The texts of hot keys as the hot key settings and lists show them: a key
// with its modifier prefixes, and the names of the special hot key actions
// with the reverse look-up. Texts with a string id follow the language
// module.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

// Modifier flags of the hot key control.
constexpr UINT HotkeyShift = 1, HotkeyControl = 2, HotkeyAlt = 4, HotkeyExtended = 8;

// "Ctrl + ", "Shift + ", "Alt + ", "Ext + " for the flags set, in that
// order, then the key's name; a key without a name adds nothing.
CString GetHotkeyText(UINT virtualKey, UINT modifiers);
// The name of action 1 to 72; empty for 28 and for any other code.
CString GetSpecialHotkeyActionText(int action);
// The action whose name is exactly `text` (case counts), 0 for none.
int ParseSpecialHotkeyActionText(const CString& text);
// The same look-up, as the hot key editors name it.
inline int GetSpecialHotkeyActionCode(const CString& text) { return ParseSpecialHotkeyActionText(text); }

class CHotKeyRow;
// The sort order of hot key lists: order rows first, then kinds 1, 2, 3, 5;
// special rows by the texts of their actions, the others by modifiers and
// then key. A missing row compares equal.
int CompareHotkeyRows(const CHotKeyRow* a, const CHotKeyRow* b);
