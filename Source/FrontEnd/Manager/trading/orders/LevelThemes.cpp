/*
 * Maps theme names to an index and a colour set through one fixed table, and picks the text colour
 * of a side. Names are compared with the loaded resource texts, so a name is found only as the
 * current resources spell it.
 */
#include "FrontEnd/Manager/trading/orders/LevelThemes.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(LevelThemes);

namespace qel::levelthemes {

const CThemeEntry (&Entries())[NameCount]
{
    // A row is text id, index, set. Row {3489, 4, 2} also supplies the fallbacks: ThemeIndexOfName
    // gives 4, ThemeNameOfIndex text 3489 and ThemePreset set 2, so these must change together.
    static constexpr CThemeEntry entries[NameCount] = {
        {3488, 1, 1}, {3489, 4, 2}, {3490, 2, 3}, {3491, 3, NoSet}, {3492, 6, 4},  {2685, 10, 5},
        {3493, 5, 6}, {3494, 8, 7}, {3495, 7, 8}, {2689, 9, 9},     {2692, 0, 0},
    };
    return entries;
}

const CThemeEntry* FindTheme(const CString& name)
{
    for (const CThemeEntry& entry : Entries())
        if (name == LoadResString(entry.Text))
            return &entry;
    return nullptr;
}

int ThemeIndexOfName(const CString& name)
{
    const CThemeEntry* entry = FindTheme(name);
    return entry != nullptr ? entry->Index : 4;
}

CString ThemeNameOfIndex(int index)
{
    for (const CThemeEntry& entry : Entries())
        if (entry.Index == index)
            return LoadResString(entry.Text);
    return LoadResString(3489);
}

int ThemeSetOfName(const CString& name)
{
    const CThemeEntry* entry = FindTheme(name);
    return entry != nullptr ? entry->Set : NoSet;
}

const COLORREF* ThemePreset(int set)
{
    static const COLORREF* const presets[SetCount] = {
        CLevelTwoTheme::Soft,  CLevelTwoTheme::Classic, CLevelTwoTheme::Soft,   CLevelTwoTheme::Dark,
        CLevelTwoTheme::Ocean, CLevelTwoTheme::Storm,   CLevelTwoTheme::Fog,    CLevelTwoTheme::Copper,
        CLevelTwoTheme::Gold,  CLevelTwoTheme::Lava};
    return presets[set >= 0 && set < SetCount ? set : 2];
}

COLORREF SideTextColour(char side, COLORREF other)
{
    switch (side) {
    case 'B':
    // COLORREF holds blue, green and red from the high byte down, so this is a light blue and
    // 0x4848FF a red.
    case 'M': return 0xFEB858;
    case 'E':
    case 'T': return 0xFF50FF;
    case 'P':
    case 'S': return 0x4848FF;
    default: return other;
    }
}

} // namespace qel::levelthemes
