/*
 * Takes a built multi-leg order through its checks, the trader's confirmation and the submission.
 * For each contract leg a temporary single order is built from the leg and its parent, first to be
 * checked and later, if confirmation is switched on, to be priced. An empty result from a leg
 * check or any answer but yes ends the run before the parent order is submitted.
 */
#include "FrontEnd/Manager/trading/orders/SpreadSubmit.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/orders/OrderEstimate.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"

namespace {
constexpr int AnswerOkFlag = 0x10; // OrderFlags2: a leg checked, not sent
}

CString SubmitSpreadOrder(CGlobal& global, CBaseFrame* frame, COrderMsg& order, int strategyCommand, bool put,
                          double multiplier, const char* tracking, SpreadCost costing)
{
    // Used by both loops, so that the legs checked are the same ones the cost is made from.
    const auto contract = [&](int i) { return !order.LegList.At(i)->IsReason(MsgReasons::VopChild); };
    // The margin figures (logged only).
    ShowOrderMarginCalculation(global, global.Cache.OrderCheckState, order, strategyCommand, put);

    // Every leg checked alone; none of these orders is sent.
    for (int i = 0; i < order.LegList.GetCount(); ++i) {
        if (!contract(i))
            continue;
        COrderMsg legOrder;
        global.BuildLegOrder(&legOrder, order.LegList.At(i), &order);
        // Has to be set before the check below, which is also called with false as its last
        // argument, unlike the final submission.
        legOrder.OrderFlags2 |= AnswerOkFlag;
        if (global.Services.CheckOrderBeforeSend(&legOrder, frame, nullptr, false).IsEmpty())
            return CString();
    }

    if (global.Settings.OrderConfirm) {
        double sum = 0;
        for (int i = 0; i < order.LegList.GetCount(); ++i) {
            if (!contract(i))
                continue;
            COrderMsg legOrder;
            global.BuildLegOrder(&legOrder, order.LegList.At(i), &order);
            // Either call is made for the `ApproxPrice` it leaves in `legOrder`, which the sum
            // reads next.
            if (costing != SpreadCost::LegEstimatesReference)
                CheckOrderMargin(global, legOrder, false);
            else
                EstimateOrderValue(global, legOrder, 0);
            const char side = legOrder.Side;
            sum += (side == 'B' || side == 'C' || side == 'M') ? legOrder.ApproxPrice : -legOrder.ApproxPrice;
        }
        // The sign of the net figure picks the side for the reference price, with zero counted as
        // a buy. Legs of 210 bought and 100 sold net to 110, side 'B'; 5 spreads at a reference of
        // 1.05 with multiplier 100 then cost 525.
        const double cost = costing == SpreadCost::LegMarginsSum
                                ? sum
                                : order.Qty * GetOrderReferencePrice(order, sum >= 0 ? 'B' : 'S') * multiplier;
        if (global.ShowOrderConfirmation(&order, frame, CString(), cost, true) != IDYES)
            return CString();
    }

    // Set only after the trader's yes, so an order stopped earlier keeps the tracking text it came
    // with.
    order.Tracking = tracking;
    return global.Services.CheckOrderBeforeSend(&order, frame, nullptr, true);
}
