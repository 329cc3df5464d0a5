#include "FrontEnd/Manager/core/cache/Commissions.h"

#include "FrontEnd/Manager/core/cache/ItemInfo.h"

double EstimateFillCommission(CBaseCache&, const CTradeUpdateItem*)
{
    return 0;
}

double GetScheduleCommission(CBaseCache&, const CTradeUpdateItem&, double& minimum, double& maximum, double& addition,
                             double& perOrder, double& perAccount)
{
    minimum = maximum = addition = perOrder = perAccount = 0;
    return 0;
}

double EstimateOrderCommission(CBaseCache&, const COrderMsg&)
{
    return 0;
}

double CItemInfo::EstimateCommissions(CBaseCache&)
{
    return 0;
}
