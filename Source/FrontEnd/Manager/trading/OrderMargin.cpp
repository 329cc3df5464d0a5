#include "FrontEnd/Manager/trading/OrderMargin.h"

#include "FrontEnd/Manager/core/cache/OrderCheckState.h"

void ShowOrderMarginCalculation(COrderCheckState& state, COrderMsg& order, int strategyCommand, bool put)
{
    (void)order;
    (void)strategyCommand;
    (void)put;
    // No margin model yet: the order adds nothing and the account's total
    // is not known.
    state.OrderMargin = 0;
    state.TotalMargin = 0;
}
