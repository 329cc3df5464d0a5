#include "FrontEnd/Manager/core/app/GsNotifPg.h"

IMPLEMENT_DYNAMIC(CGsNotifPg, CPropertyPage)

CGsNotifPg::CGsNotifPg() : CPropertyPage(IDD) {}

int CGsNotifPg::RadioFromSounds(int sounds)
{
    for (int bit = 0; bit < 4; ++bit)
        if (sounds & (1 << bit))
            return bit;
    return -1;
}

int CGsNotifPg::SoundsFromRadio(int radio) { return radio >= 0 && radio < 4 ? 1 << radio : 1; }
