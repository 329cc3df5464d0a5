// The Window menu's images: their resource ids, by image number (the slot
// after CGlobal::WindowMenuImageBase in the global bitmaps). The language
// modules hold the same ids.
#pragma once

#include <array>

namespace qel::windowmenu {

constexpr int ImageCount = 47;

constexpr std::array<int, ImageCount> ImageIds = {
    720, 721, 722, 723, 724, 725, 726, 727, 728, 903, 911, 729, 730, 731, 732, 733,
    735, 736, 737, 738, 739, 740, 741, 742, 743, 744, 745, 746, 747, 748, 749, 750,
    751, 752, 734, 791, 792, 793, 794, 868, 866, 871, 874, 878, 900, 906, 914,
};

// The image number of resource id `id`; -1 for none of them.
constexpr int ImageOf(int id)
{
    for (std::size_t i = 0; i < ImageIds.size(); ++i)
        if (ImageIds[i] == id)
            return static_cast<int>(i);
    return -1;
}

} // namespace qel::windowmenu
