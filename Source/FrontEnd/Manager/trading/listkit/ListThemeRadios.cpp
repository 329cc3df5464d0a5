/*
 * Links the theme radio buttons of a settings dialog with theme numbers and paints two colour
 * samples beside each. One table drives both lookups and the painting, and its order also decides
 * which swatch object serves which control.
 */
#include "FrontEnd/Manager/trading/listkit/ListThemeRadios.h"

#include "Platform/Gui/Wnd.h"

#include <utility>

namespace qel::listthemes {

const std::array<CThemeRadio, 12>& ThemeRadios()
{
    // Rows follow the radio ids from FirstRadio to LastRadio. Twelve rows of two swatches fill
    // SwatchCount exactly, so a new row needs a larger count as well.
    static const std::array<CThemeRadio, 12> radios = {{
        {11, 1782, 1139, 1136, RGB(255, 255, 255), RGB(255, 255, 255)},
        {7, 1783, 1022, 1113, RGB(255, 255, 255), RGB(224, 224, 224)},
        {4, 1784, 1018, 1019, RGB(150, 130, 92), RGB(101, 87, 63)},
        {8, 1785, 1028, 1134, RGB(64, 0, 0), RGB(0, 0, 0)},
        {3, 1786, 1020, 1021, RGB(88, 128, 120), RGB(131, 75, 131)},
        {5, 1787, 1016, 1017, RGB(58, 112, 58), RGB(33, 63, 33)},
        {6, 1788, 1137, 1027, RGB(0, 64, 0), RGB(0, 0, 0)},
        {1, 1789, 1010, 1011, RGB(58, 110, 165), RGB(35, 66, 101)},
        {2, 1790, 1014, 1015, RGB(0, 0, 204), RGB(0, 0, 148)},
        {9, 1791, 1132, 1032, RGB(0, 0, 64), RGB(0, 0, 0)},
        {100, 1792, 1031, 1033, RGB(24, 24, 24), RGB(12, 12, 12)},
        {0, 1793, 1008, 1009, RGB(0, 0, 0), RGB(0, 0, 0)},
    }};
    return radios;
}

// Radio 1785 gives theme 8.
int ThemeOfRadio(UINT radio)
{
    for (const CThemeRadio& row : ThemeRadios())
        if (row.Radio == radio)
            return row.Theme;
    return DarkTheme;
}

UINT RadioOfTheme(int theme)
{
    for (const CThemeRadio& row : ThemeRadios())
        if (row.Theme == theme)
            return row.Radio;
    return DarkRadio;
}

void PaintThemeSwatches(CWnd& dialog, std::array<CQelStatic, SwatchCount>& swatches)
{
    std::size_t at = 0;
    for (const CThemeRadio& row : ThemeRadios())
        for (const auto& [id, colour] : {std::pair{row.Left, row.LeftColour}, std::pair{row.Right, row.RightColour}}) {
            // Row r uses swatches 2r and 2r + 1, so theme 4 in row 2 gets 4 and 5. The index
            // advances even when the dialog lacks the control, which keeps the pairing fixed.
            CQelStatic& swatch = swatches[at++];
            // An attached swatch is not subclassed again, so later calls just recolour it.
            if (swatch.GetSafeHwnd() == nullptr && dialog.GetDlgItem(static_cast<int>(id)) != nullptr)
                swatch.SubclassDlgItem(id, &dialog);
            if (swatch.GetSafeHwnd() != nullptr) {
                swatch.SetBkgrndColor(colour);
                swatch.Invalidate();
            }
        }
}

} // namespace qel::listthemes
