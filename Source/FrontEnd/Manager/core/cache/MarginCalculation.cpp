#include "FrontEnd/Manager/core/cache/MarginCalculation.h"

double CalcAccountTotalMargin(CBaseCache&, COrderCheckState&, CItemInfo*)
{
    return 0;
}
