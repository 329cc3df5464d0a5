// The maintenance close of one order that the list windows send for their
// selected rows: an order change 'C' to Adjusted (status 16) with no
// leaves, straight to the connect server.
#pragma once

class CGlobal;
class COrderUpdateItem;

// Whether the station holds the order-maintenance right (Features bit 3).
bool MayMaintainOrders(const CGlobal& global);
// Whether a close may go for the order: leaves above 0, and neither of the
// two flag patterns (OrderFlags & 0xC == 0x4, OrderFlags & 0x20008 ==
// 0x20000) that the server refuses to close by hand.
bool MayMaintenanceClose(const COrderUpdateItem& order);
// Builds the close from the order (its routing part filled as the socket
// fills its own, the origin from the socket and the trader id) with
// `sourceThreadId` and sends it; false without a connect server socket.
bool SendMaintenanceClose(CGlobal& global, const COrderUpdateItem& order, int sourceThreadId);
