// A Smart Swipe buy of IBM in ACC1 for 100, working over the ARCA list.
#pragma once

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"

inline void StartIbmSwipe(CGlobal& global)
{
    auto* venues = new CStringList;
    venues->AddTail(L"ARCA");
    global.Settings.SwipeLists.SetAt(L"FAST", venues);
    COrderMsg order;
    order.AddReason(MsgReasons::Create);
    order.Acct = "ACC1";
    order.Sym = "IBM";
    order.Side = 'B';
    order.Qty = 100;
    order.LmtPrice = 0.05;
    order.PriceType = PriceTypes::Lmt;
    order.Dest = "SWIPE";
    order.ExecBroker = "FAST";
    order.TempId = "SW1";
    global.Cache.StartSmartSwipe(order);
}
