// The pane fonts of the utility windows' settings: read from a section's
// `<prefix>SkinFont` (else the program's font), described as the settings
// dialogs show them ("%s %d pt" with " Bold" and " Italic") and chosen with
// the font dialog (screen fonts that exist, no effects, no script).
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Wnd.h"

// `font` from `<prefix>SkinFont` of `section`, else a copy of the program's
// font.
void ReadPaneFont(CFont& font, const CString& section, LPCTSTR prefix, CWnd& window, const CString& ini);
// The point size of a font's height on `window`'s screen (rounded).
int PaneFontPoints(CWnd& window, const LOGFONT& font);
CString DescribePaneFont(const LOGFONT& font, int points);
// The font dialog from `font`; on OK `font` and `has` take the choice and
// the text `textId` of `owner` shows it. False on Cancel.
bool ChoosePaneFont(CWnd& owner, LOGFONT& font, bool& has, UINT textId);
