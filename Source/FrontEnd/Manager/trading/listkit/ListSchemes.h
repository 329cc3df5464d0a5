// The colour schemes of the list windows' settings dialogs (the position
// windows, the options risk window): the combo's names in order, the number
// each stores and its colours.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/WinGdi.h"

#include <vector>

namespace qel::listschemes {
constexpr UINT CustomName = 2692, DarkName = 3490;
constexpr int CustomNumber = 10, DarkNumber = 100;
// A colour scheme: background 1, background 2, grid, text, positive,
// negative, long, short, totals row (or account row), subtotal.
struct CScheme {
    UINT name;
    int number;
    COLORREF colours[11];
};
// The schemes in the combo's order: "None", "Dark", "White", "Snow",
// "Night", "Storm", "Ice", "Forest", "Money", "Lava", "Desert", "Grape",
// "Custom" (no colours) last.
const std::vector<CScheme>& Schemes();
// The name shown for a stored scheme number ("Dark" for any unknown one),
// and the number stored for a name (100 for an unknown one).
CString SchemeName(int number);
int SchemeNumber(const CString& name);
// The scheme of a name; "Dark" for any other text.
const CScheme& SchemeOfName(const CString& name);
} // namespace qel::listschemes
