// The colour themes of the book windows (the Level 2 window and the book
// layout of the ladder): the theme combo's names in their order, the theme
// number each name stores, the colour set a name edits and the built-in
// colours of each set.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/WinGdi.h"

class CColourButton;

namespace qel::levelthemes {

// Sets: 0 the custom colours, 1 Classic, 2 Soft, 3 Dark, 4 Ocean, 5 Storm,
// 6 Fog, 7 Copper, 8 Gold, 9 Lava; Neon has none.
constexpr int SetCount = 10;
constexpr int NoSet = -1;
constexpr int NameCount = 11;
constexpr int NeonEntry = 3;

struct CThemeEntry {
    UINT Text;  // the name's string id
    int Index;  // the theme number stored
    int Set;    // the colour set it edits, NoSet for Neon
};
// Classic, Soft, Dark, Neon, Ocean, Storm, Fog, Copper, Gold, Lava, Custom.
const CThemeEntry (&Entries())[NameCount];
// The entry of a name; null for any other text.
const CThemeEntry* FindTheme(const CString& name);
// The theme number of a name (any other text is Soft, 4), and back (Soft for
// any other number).
int ThemeIndexOfName(const CString& name);
CString ThemeNameOfIndex(int index);
// The colour set of a name, NoSet for Neon and any other text.
int ThemeSetOfName(const CString& name);
// The built-in colours of a set: six levels, then the text (the custom set
// and any other number: Soft's).
const COLORREF* ThemePreset(int set);

// The colours a theme page edits: the custom set and the nine stored sets
// in the views' order (Classic, Soft, Dark, Ocean, Storm, Fog, Copper,
// Gold, Lava), each six levels, then the text. Built in at construction
// (the custom set: Soft's colours with black text).
struct CThemeColourSets {
    static constexpr int StoredSets = 9;
    static constexpr int SetSize = 7;
    COLORREF Custom[SetSize] = {};
    COLORREF Sets[StoredSets][SetSize] = {};

    CThemeColourSets();
    // The colours of a set (0 custom, 1 Classic ... 9 Lava); null for Neon
    // or any other number.
    COLORREF* SetOf(int set);
};

// A theme page's seven colour buttons (six levels, then the text) and the
// theme they show. `Select` stores what the buttons show into the shown
// theme's set (none for Neon or before the first call), then shows the set
// of `name` with its built-in colours as the buttons' defaults; Neon keeps
// what the buttons show. `Store` is the first half alone.
class CThemeButtons {
public:
    CThemeButtons(CColourButton* const (&buttons)[CThemeColourSets::SetSize], CThemeColourSets& sets);
    void Select(const CString& name);
    void Store();
    // The theme the buttons show; empty before the first call.
    CString Shown;

private:
    CColourButton* m_buttons[CThemeColourSets::SetSize];
    CThemeColourSets& m_sets;
};

// The colour of a side's text in the book windows: buys light blue, short
// sales magenta, sells red; `other` for any other side.
COLORREF SideTextColour(char side, COLORREF other);

} // namespace qel::levelthemes
