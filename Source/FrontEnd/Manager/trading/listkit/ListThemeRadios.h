// The twelve theme radio buttons of the list windows' settings dialogs (the
// account list's and the trader list's): each button's theme number, its
// two colour swatches and their colours.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelStatic.h"
#include "Platform/Gui/WinGdi.h"

#include <array>

class CWnd;

namespace qel::listthemes {
struct CThemeRadio {
    int Theme;
    UINT Radio, Left, Right;
    COLORREF LeftColour, RightColour;
};
constexpr UINT FirstRadio = 1782, LastRadio = 1793, DarkRadio = 1792;
constexpr int DarkTheme = 100, SwatchCount = 24;
const std::array<CThemeRadio, 12>& ThemeRadios();
// The theme of a radio button (Dark for any other id) and the radio of a
// theme (Dark's for an unknown theme).
int ThemeOfRadio(UINT radio);
UINT RadioOfTheme(int theme);
// Each radio's two swatches, taken over from the dialog's statics where
// the dialog has them, painted in their colours.
void PaintThemeSwatches(CWnd& dialog, std::array<CQelStatic, SwatchCount>& swatches);
} // namespace qel::listthemes
