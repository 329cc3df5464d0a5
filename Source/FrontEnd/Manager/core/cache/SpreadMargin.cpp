#include "FrontEnd/Manager/core/cache/SpreadMargin.h"

double EstimateSpreadOrderMargin(CBaseCache&, const COrderMsg&, int, bool)
{
    return -1;
}

double GetSpreadLegPrice(CBaseCache&, const COrderLegItem&)
{
    return 0;
}

bool AreAllSpreadLegsClosing(CBaseCache&, const COrderMsg&)
{
    return false;
}

double CalcSpreadLegNakedMargin(CBaseCache&, const COrderLegItem&, int, double, const COrderMsg&)
{
    return 0;
}
