// What the news window's and the RSS reader's settings share: the pane
// fonts, read from a section's `<prefix>SkinFont` (else the program's font),
// described as the settings dialogs show them ("%s %d pt" with " Bold" and
// " Italic") and chosen with the font dialog (screen fonts that exist, no
// effects, no script); and the list columns the dialogs show and hide.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/ListCtrl.h"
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

// The headings and widths of the list's first `count` columns.
void ReadColumnHeadings(CListCtrl& list, int count, CString* titles, int* widths);
// A column not `shown` gets width 0; a shown one of width 0 gets 70.
void ApplyShownColumns(CListCtrl& list, int count, const bool* shown);
