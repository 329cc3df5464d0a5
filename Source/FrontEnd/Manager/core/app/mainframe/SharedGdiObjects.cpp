// The drawing objects every window shares: brushes, pens, icons, bitmaps,
// the list font and the memory device contexts of fast copies.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/mainframe/WindowMenuImages.h"
#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <array>
#include <cwchar>

QEL_USE_RESOURCES(SharedGdiObjects);

namespace {

// The blank frame opens from the clock's template.
constexpr int ClockKind = 116;
constexpr int SmallIconCount = 3;   // the first three are 11 by 11
constexpr int LargeIconFirst = 3;   // then two of 32 by 32
constexpr int LargeIconCount = 2;
constexpr std::array<int, CGlobal::IconCount> IconIds = {
    812, 811, 684, 703, 704, 350, 580, 581, 582, 305, 306, 609,
    611, 610, 612, 613, 614, 691, 692, 689, 694, 693, 690,
};
// The general bitmaps (the fifth by the visual style) and the order bar's
// buttons; the Window menu's images follow them from WindowMenuImageBase.
constexpr int StyledBitmap = 4;
// An id's place here is its index in Bitmaps, so reordering changes what every index shows. Too
// many ids fail to compile, while too few would leave zeros at the end.
constexpr std::array<int, CGlobal::WindowMenuImageBase> BitmapIds = {
    421, 420, 816, 815, 427, 264, 265, 275, 276, 277, 278, 279, 268, 266,
    280, 270, 269, 263, 293, 593, 271, 274, 291, 292, 591, 592, 272, 273, 753,
};
constexpr int ThemedBitmap = 425;
// Keeps the loading loop, which runs through the last menu image, inside Bitmaps.
static_assert(CGlobal::WindowMenuImageBase + qel::windowmenu::ImageCount <= CGlobal::BitmapCount);
// Turns a resource id into its index at compile time, so the device context table follows the ids
// when the list is reordered: 421 gives 0 and 276 gives 8. A missing id gives -1, which reads as
// "none" there.
constexpr int BitmapOf(int id)
{
    for (std::size_t i = 0; i < BitmapIds.size(); ++i)
        if (BitmapIds[i] == id)
            return static_cast<int>(i);
    return -1;
}
// What each memory device context holds (-1: none).
constexpr std::array<int, CGlobal::MemoryDcCount> MemoryDcBitmaps = {
    BitmapOf(420), BitmapOf(421), -1, BitmapOf(276), BitmapOf(275),
};

// Indexes 0 to 2 load at 11 pixels and 3 and 4 at 32. The others pass size 0 with LR_DEFAULTSIZE,
// which makes LoadImage use the system's icon size.
HICON LoadSharedIcon(int index)
{
    int size = 0;
    if (index < SmallIconCount)
        size = 11;
    else if (index < LargeIconFirst + LargeIconCount)
        size = 32;
    const UINT flags = size == 0 ? LR_DEFAULTSIZE : LR_DEFAULTCOLOR;
    return static_cast<HICON>(LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(IconIds[static_cast<std::size_t>(index)]),
                                        IMAGE_ICON, size, size, flags));
}

} // namespace

// Can be called repeatedly: each step creates only what is still empty. An existing object is
// therefore not refreshed, and a changed BannerColour does not reach a brush already made. Bitmaps
// must come before the memory device contexts, which select them.
void CGlobal::CreateSharedGdiObjects()
{
    // The blank frame comes from the templates; before they are registered
    // there is nothing to open it from.
    if (BlankFrame == nullptr && WindowTemplates.count(ClockKind) != 0)
        OpenBlankFrame();

    constexpr std::array<COLORREF, BrushCount> brushColours = {
        0, RGB(24, 24, 24), RGB(0, 255, 0), RGB(255, 0, 0), RGB(255, 255, 0), RGB(0, 0, 0),
        RGB(0, 114, 198), RGB(0, 0, 255), RGB(0, 0, 128), RGB(192, 0, 192), RGB(255, 255, 255),
    };
    for (int i = 0; i < BrushCount; ++i) {
        if (Brushes[i] != nullptr)
            continue;
        Brushes[i] = new CBrush;
        // Brush 0 takes its colour at run time; the first table entry only holds the place.
        Brushes[i]->CreateSolidBrush(i == 0 ? BannerColour : brushColours[static_cast<std::size_t>(i)]);
    }

    constexpr std::array<COLORREF, PenCount> penColours = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0)};
    for (int i = 0; i < PenCount; ++i)
        if (Pens[i].GetSafeHandle() == nullptr)
            Pens[i].CreatePen(PS_SOLID, 1, penColours[static_cast<std::size_t>(i)]);

    for (int i = 0; i < IconCount; ++i)
        if (Icons[i] == nullptr)
            Icons[i] = LoadSharedIcon(i);

    for (int i = 0; i < WindowMenuImageBase + qel::windowmenu::ImageCount; ++i) {
        if (Bitmaps[i].GetSafeHandle() != nullptr)
            continue;
        // Past the base the index counts into the menu images: base + 2 loads ImageIds[2], which
        // is 722. Below it, index 4 loads 425 with visual styles and 427 without.
        int id = 0;
        if (i >= WindowMenuImageBase)
            id = qel::windowmenu::ImageIds[static_cast<std::size_t>(i - WindowMenuImageBase)];
        else
            id = i == StyledBitmap && IsXPTheme() ? ThemedBitmap : BitmapIds[static_cast<std::size_t>(i)];
        Bitmaps[i].LoadBitmap(id);
    }

    if (Font == nullptr) {
        LOGFONT lf{};
        // A negative height asks for 11 units of character height, not of cell height.
        lf.lfHeight = -11;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfOutPrecision = OUT_STROKE_PRECIS;
        lf.lfClipPrecision = CLIP_STROKE_PRECIS;
        lf.lfQuality = ANTIALIASED_QUALITY;
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        const CString face = _T("Microsoft Sans Serif");
        // Copies the 20 characters without a terminator; the zeroed LOGFONT supplies it, and the
        // name fits the field's 32.
        std::wmemcpy(lf.lfFaceName, face.GetString(), static_cast<std::size_t>(face.GetLength()));
        Font = new CFont;
        Font->CreateFontIndirect(&lf);
    }

    for (int i = 0; i < MemoryDcCount; ++i) {
        if (MemoryDCs[i].GetSafeHdc() != nullptr)
            continue;
        // The window's context serves only as the model for the new one and is released at once.
        // Without a main window the null argument makes the context compatible with the screen.
        const HDC window = MainWnd != nullptr ? ::GetDC(MainWnd) : nullptr;
        MemoryDCs[i].CreateCompatibleDC(window != nullptr ? CDC::FromHandle(window) : nullptr);
        if (window != nullptr)
            ::ReleaseDC(MainWnd, window);
        const int bitmap = MemoryDcBitmaps[static_cast<std::size_t>(i)];
        // A bitmap can be selected into only one device context at a time, so no bitmap may stand
        // twice in the table. A context marked -1 keeps the 1 by 1 bitmap it was created with.
        if (bitmap >= 0 && Bitmaps[bitmap].GetSafeHandle() != nullptr)
            MemoryDCs[i].SelectObject(&Bitmaps[bitmap]);
    }
}
