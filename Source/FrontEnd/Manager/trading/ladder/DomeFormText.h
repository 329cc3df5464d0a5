// Texts of the ladder form's combos, shared by the order entry bar and the
// hot keys that fill it.
#pragma once

#include "Platform/Gui/StdCtrl.h"

namespace dome {

CString Trimmed(CString text);
// A combo's selected entry, or its edit text when nothing is selected.
CString ComboText(const CComboBox& combo);
// Selects the entry of that text; none when the list has no such entry.
void SelectText(CComboBox& combo, const CString& text);
// Puts the previous text back: the entry of that text, else the edit.
void RestoreText(CComboBox& combo, const CString& text);

} // namespace dome
