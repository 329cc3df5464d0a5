#pragma once
// The arrow icons of the move buttons and of the option chain's spread pane
// button (framework/ArrowIcons.rc).
#include "Platform/Gui/Afx.h"

class CButton;
class CWnd;

constexpr UINT IconArrowDown = 811;
constexpr UINT IconArrowUp = 812;

// An icon resource at 16 by 16, shared (never destroyed); null when missing.
HICON LoadSmallIcon(UINT iconId);
// Shows an icon resource (16 by 16) on the button, these arrows or any
// other; false when it cannot be loaded.
bool SetButtonIcon(CButton& button, UINT iconId);
// The up arrow on the parent's button upId, the down arrow on downId; the
// buttons show only the arrows.
void SetMoveButtonIcons(CWnd& parent, int upId, int downId);
