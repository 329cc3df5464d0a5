/*
 * Maps theme names to stored theme numbers and colour sets, and moves colours between those sets
 * and a page's buttons. One table drives the name, number and set lookups, matching names by their
 * loaded resource text. CThemeButtons works on a CThemeColourSets owned elsewhere and held by
 * reference, so that object must outlive it. Colours flow from set to buttons in Select and back
 * in Store.
 */
#include "FrontEnd/Manager/trading/ticket/LevelThemes.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "Platform/Gui/Resource.h"

#include <algorithm>
#include <iterator>

QEL_USE_RESOURCES(LevelThemes);

namespace qel::levelthemes {

const CThemeEntry (&Entries())[NameCount]
{
    // Row, stored number and set are three separate numberings: Ocean is row 4, number 6 and set
    // 4. Change a stored number and saved settings will name another theme.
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
    // Slot 0 repeats Soft, so the custom set also gets Soft's colours as its button defaults.
    return presets[set >= 0 && set < SetCount ? set : 2];
}

CThemeColourSets::CThemeColourSets()
{
    std::copy(std::begin(CLevelTwoTheme::Custom), std::end(CLevelTwoTheme::Custom), Custom);
    // Set numbers start at 1 and the array at 0, so set 4 lives in Sets[3].
    for (int set = 1; set <= StoredSets; ++set)
        std::copy(ThemePreset(set), ThemePreset(set) + SetSize, Sets[set - 1]);
}

COLORREF* CThemeColourSets::SetOf(int set)
{
    if (set == 0)
        return Custom;
    if (set >= 1 && set <= StoredSets)
        return Sets[set - 1];
    return nullptr;
}

CThemeButtons::CThemeButtons(CColourButton* const (&buttons)[CThemeColourSets::SetSize], CThemeColourSets& sets)
    : m_sets(sets)
{
    std::copy(std::begin(buttons), std::end(buttons), m_buttons);
}

void CThemeButtons::Store()
{
    // A set number without storage gives null here and nothing is written. Buttons without a
    // window are skipped, leaving their colours in the set as they were.
    if (COLORREF* colours = m_sets.SetOf(ThemeSetOfName(Shown)))
        for (int i = 0; i < CThemeColourSets::SetSize; ++i)
            if (m_buttons[i] != nullptr && m_buttons[i]->GetSafeHwnd() != nullptr)
                colours[i] = m_buttons[i]->GetColor();
}

void CThemeButtons::Select(const CString& name)
{
    // This must run before Shown changes, or the old theme's colours would land in the new theme's
    // set.
    Store();
    Shown = name;
    const int set = ThemeSetOfName(name);
    const COLORREF* colours = m_sets.SetOf(set);
    if (colours == nullptr)
        return; // Neon: the buttons keep what they show
    const COLORREF* builtIn = ThemePreset(set);
    for (int i = 0; i < CThemeColourSets::SetSize; ++i)
        if (m_buttons[i] != nullptr) {
            m_buttons[i]->SetColor(colours[i]);
            m_buttons[i]->SetDefaultColor(builtIn[i]);
        }
}

COLORREF SideTextColour(char side, COLORREF other)
{
    switch (side) {
    case 'B':
    // COLORREF holds blue in the high byte: 0xFEB858 is red 0x58, green 0xB8, blue 0xFE.
    case 'M': return 0xFEB858;
    case 'E':
    case 'T': return 0xFF50FF;
    case 'P':
    case 'S': return 0x4848FF;
    default: return other;
    }
}

} // namespace qel::levelthemes
