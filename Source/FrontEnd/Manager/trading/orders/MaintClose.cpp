/*
 * Turns an order record into a maintenance request and hands it to the server connection. Sending
 * repeats neither the test of the station's right nor that of the order's flags, so a caller runs
 * both first.
 */
#include "FrontEnd/Manager/trading/orders/MaintClose.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/OrderMaintMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

bool MayMaintainOrders(const CGlobal& global) { return (global.StationCfg.Features & CGlobal::MaintenanceRight) != 0; }

bool MayMaintenanceClose(const COrderUpdateItem& order)
{
    // Of the bits in 0xC, 0x4 alone blocks the close, while 0x8 or 0xC passes; likewise 0x20000
    // blocks it only while 0x8 is clear.
    return order.LvsQty > 0 && (order.OrderFlags & 0xC) != 0x4 && (order.OrderFlags & 0x20008) != 0x20000;
}

bool SendMaintenanceClose(CGlobal& global, const COrderUpdateItem& order, int sourceThreadId)
{
    if (global.ServerSocket == nullptr)
        return false;
    COrderMaintRqstMsg request;
    // The copy runs first, so that the fields set below keep their values whatever it fills in.
    FillOrderMaintFromUpdate(&request, &order);
    request.Action = 'C';
    request.Status = 16;
    request.Open = false;
    request.LvsQty = 0;
    CDataSocket& socket = *global.ServerSocket;
    request.SourceHostName = request.OriginHostName = socket.LocalHostName;
    request.SourceIp = request.OriginIp = socket.LocalAddress;
    request.SourcePort = static_cast<int>(socket.LocalPort);
    request.OriginPid = CStringA(global.EffectiveTraderId());
    request.SourceThreadId = sourceThreadId;
    global.SendToServer(&request);
    return true;
}
