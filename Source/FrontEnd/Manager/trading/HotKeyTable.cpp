#include "FrontEnd/Manager/trading/HotKeyTable.h"

void CHotKeyTable::SetModeMask(int overrideKey)
{
    ModeMask = overrideKey == 2 ? 4 : overrideKey == 3 ? 16 : 8;
}

int CHotKeyTable::GetModeFromMask() const
{
    switch (ModeMask) {
    case 4: return 2;
    case 8: return 1;
    case 16: return 3;
    default: return -1;
    }
}
