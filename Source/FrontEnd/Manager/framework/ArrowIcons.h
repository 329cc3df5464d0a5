#pragma once
// The arrow icons of the move buttons and of the option chain's spread pane
// button (framework/ArrowIcons.rc).
#include "Platform/Gui/Afx.h"

class CButton;

constexpr UINT IconArrowDown = 811;
constexpr UINT IconArrowUp = 812;

// Shows an icon resource (16 by 16) on the button, these arrows or any
// other; false when it cannot be loaded.
bool SetButtonIcon(CButton& button, UINT iconId);
