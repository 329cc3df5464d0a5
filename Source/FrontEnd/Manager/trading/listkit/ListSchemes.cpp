// The colour schemes of the list windows' settings (the position windows,
// the options risk window): names, stored numbers and colours.
#include "FrontEnd/Manager/trading/listkit/ListSchemes.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(ListSchemes);

namespace qel::listschemes {

namespace {
constexpr COLORREF Black = RGB(0, 0, 0), White = RGB(255, 255, 255), Green = RGB(0, 255, 0), Cyan = RGB(0, 255, 255);
constexpr COLORREF Pink = RGB(255, 192, 192), Salmon = RGB(255, 96, 96), Grey80 = RGB(80, 80, 80);
constexpr COLORREF Acct = RGB(72, 72, 72), Sub = RGB(56, 56, 56), Pale = RGB(255, 255, 128), DarkGreen = RGB(0, 96, 0);
} // namespace

const std::vector<CScheme>& Schemes()
{
    // Built on the first call and kept for the life of the program, so references to its entries
    // stay valid. The stored number is independent of the position: the third entry stores 11.
    // Entries can therefore be reordered without changing what saved numbers mean, except that the
    // second must stay the dark one, which SchemeOfName picks by index.
    static const std::vector<CScheme> schemes = {
        {2681, 0, {Black, Black, Grey80, White, Green, Salmon, Cyan, Salmon, Black, Acct, Sub}},
        {DarkName, 100,
         {RGB(24, 24, 24), RGB(12, 12, 12), RGB(45, 45, 45), RGB(230, 230, 230), RGB(64, 255, 64), RGB(255, 72, 72),
          RGB(88, 184, 254), RGB(255, 72, 72), RGB(24, 24, 24), Acct, Sub}},
        {2682, 11,
         {White, White, RGB(192, 192, 192), Black, RGB(0, 128, 0), RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 0, 0), Pale,
          Pale, Pale}},
        {2683, 7,
         {White, RGB(224, 224, 224), RGB(192, 192, 192), Black, RGB(0, 128, 0), RGB(255, 0, 0), RGB(0, 0, 255),
          RGB(255, 0, 0), Pale, Pale, Pale}},
        {2684, 9, {RGB(0, 0, 64), Black, Grey80, White, Green, Salmon, Cyan, Salmon, Black, Acct, Sub}},
        {2685, 1, {RGB(58, 110, 165), RGB(35, 66, 101), Black, White, Green, Pink, Cyan, Pink, Black, Acct, Sub}},
        {2686, 2, {RGB(0, 0, 204), RGB(0, 0, 148), Black, White, Green, Pink, Cyan, Pink, Black, Acct, Sub}},
        {2687, 6, {RGB(0, 64, 0), Black, Grey80, White, Green, Pink, Cyan, Pink, Black, Acct, Sub}},
        {2688, 5, {RGB(58, 112, 58), RGB(33, 63, 33), Black, White, Green, Pink, Cyan, Pink, Black, Acct, Sub}},
        {2689, 8, {RGB(64, 0, 0), Black, Grey80, White, Green, Salmon, Cyan, Salmon, Black, Acct, Sub}},
        {2690, 4,
         {RGB(150, 130, 92), RGB(101, 87, 63), Black, White, Green, Pink, Cyan, Pink, DarkGreen, DarkGreen, DarkGreen}},
        {2691, 3, {RGB(88, 128, 120), RGB(131, 75, 131), Black, White, Green, Pink, Cyan, Pink, Black, Acct, Sub}},
        {CustomName, 10, {}},
    };
    return schemes;
}

// Number 11 gives the string 2682, while a number absent from the table, such as 42, gives the
// dark scheme's name, so a damaged setting still shows a valid choice.
CString SchemeName(int number)
{
    for (const CScheme& scheme : Schemes())
        if (scheme.number == number)
            return LoadResString(scheme.name);
    return LoadResString(DarkName);
}

int SchemeNumber(const CString& name)
{
    // Names are compared as loaded from the resources, so the text has to match the string table
    // exactly. If two entries shared a text, the first would win.
    for (const CScheme& scheme : Schemes())
        if (name == LoadResString(scheme.name))
            return scheme.number;
    // The same value as DarkNumber, which keeps this fallback in step with SchemeName and
    // SchemeOfName.
    return 100;
}

const CScheme& SchemeOfName(const CString& name)
{
    // Bound by reference: a copy of the vector would leave the returned entry dangling.
    const auto& schemes = Schemes();
    for (const CScheme& scheme : schemes)
        if (name == LoadResString(scheme.name))
            return scheme;
    return schemes[1]; // "Dark"
}

} // namespace qel::listschemes
